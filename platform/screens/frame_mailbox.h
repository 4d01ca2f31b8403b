// Hands the newest finished frame from the show's thread to a thread that displays it. Older
// frames that were not yet taken are replaced: the display shows the newest, the show never waits.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/machine/frame_sink.h"

struct ShownFrame {
    int width = 0;
    int height = 0;
    double display_aspect = 4.0 / 3.0;
    std::vector<uint32_t> pixels;
};

class FrameMailbox {
public:
    void post(const Frame& frame);
    // Waits up to timeout for a frame newer than the last one taken; true when one was copied
    // into shown (its vector is reused) or when wake() was called.
    bool take(ShownFrame& shown, std::chrono::milliseconds timeout);
    void wake();  // lets a waiting take() return at once

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    ShownFrame newest_;
    bool fresh_ = false;
    bool woken_ = false;
};
