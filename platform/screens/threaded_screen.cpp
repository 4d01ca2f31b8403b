/*
 * Runs a derived screen's begin(), update() and end() on one thread, from open() to close().
 * open() blocks until begin() has answered through a promise; later frames pass through the
 * mailbox.
 */
#include "platform/screens/threaded_screen.h"

bool ThreadedScreen::open(const Frame& first, std::string& reason) {
    if (is_open()) {
        return true;
    }
    closing_ = false;
    // Posted before the thread starts, so run() finds it without waiting.
    mailbox_.post(first);
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    thread_ = std::thread([this, &opened, &reason] { run(opened, reason); });
    if (!result.get()) {
        // Joined, the thread no longer counts as open, and open() may be tried again.
        thread_.join();
        return false;
    }
    return true;
}

void ThreadedScreen::run(std::promise<bool>& opened, std::string& reason) {
    ShownFrame shown;
    mailbox_.take(shown, std::chrono::milliseconds(0));
    std::string why;
    const bool begun = begin(shown, why);
    reason = why;
    opened.set_value(begun);  // open() returns: the promise and the reason are gone from here on
    if (!begun) {
        return;
    }
    update(shown, true);
    while (!closing_) {
        const bool fresh = mailbox_.take(shown, wait_interval());
        if (closing_) {
            break;
        }
        update(shown, fresh);
    }
    end();
}

void ThreadedScreen::close() {
    if (!is_open()) {
        return;
    }
    closing_ = true;
    // The flag is set first, so the thread woken here sees it and goes to end() without another
    // update().
    mailbox_.wake();
    thread_.join();
}
