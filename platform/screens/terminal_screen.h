// The show in the terminal it runs in, when there is no window: on the terminal's alternate
// screen, at most 35 pictures a second. A thread of its own writes them, so a slow terminal
// (ssh, tmux) drops pictures and never slows the show.
#pragma once
#include <atomic>
#include <thread>

#include "platform/screens/frame_mailbox.h"

constexpr int terminal_pictures_per_second = 35;

class TerminalScreen {
public:
    ~TerminalScreen() { close(); }

    void open();  // the alternate screen with the cursor hidden; the writer starts
    bool is_open() const { return thread_.joinable(); }
    void show(const Frame& frame) { mailbox_.post(frame); }
    void close();  // the writer stops; the terminal's own screen comes back as it was

private:
    void run();

    FrameMailbox mailbox_;
    std::thread thread_;
    std::atomic<bool> closing_{false};
};

// For signal handlers: leaves the alternate screen if it is in use (only write(2) is used).
void terminal_screen_leave_at_once();
