/*
 * A one-slot exchange between threads: post() overwrites the slot under the mutex and take()
 * empties it, fresh_ marking an untaken frame and woken_ an unconsumed wake().
 */
#include "platform/screens/frame_mailbox.h"

void FrameMailbox::post(const Frame& frame) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        newest_.width = frame.width;
        newest_.height = frame.height;
        newest_.display_aspect = frame.display_aspect;
        const size_t count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        newest_.pixels.assign(frame.pixels, frame.pixels + count);
        fresh_ = true;
    }
    posted_.notify_one();
}

bool FrameMailbox::take(ShownFrame& shown, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    posted_.wait_for(lock, timeout, [this] { return fresh_ || woken_; });
    const bool woken = woken_;
    woken_ = false;
    // After a wake() without a frame this returns true with shown untouched; after a plain
    // timeout, false.
    if (!fresh_) {
        return woken;
    }
    shown.width = newest_.width;
    shown.height = newest_.height;
    shown.display_aspect = newest_.display_aspect;
    // The caller's old buffer goes back into the slot, where post() can reuse its capacity.
    shown.pixels.swap(newest_.pixels);
    fresh_ = false;
    return true;
}

void FrameMailbox::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        woken_ = true;
    }
    posted_.notify_one();
}
