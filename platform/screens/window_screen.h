// The show in a window (SDL2). A thread of its own owns the window: it shows the newest frame at
// each host refresh, follows resizing and fullscreen, takes screenshots and collects the keys;
// the show's thread only hands frames over and never waits for the display.
#pragma once
#include <atomic>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/screens/frame_mailbox.h"

union SDL_Event;
class WindowPresenter;

class WindowScreen {
public:
    ~WindowScreen() { close(); }

    // Opens the window for frames of this size; false when no window can be had.
    bool open(const Frame& first);
    bool is_open() const { return thread_.joinable(); }
    void show(const Frame& frame) { mailbox_.post(frame); }
    void close();

    // Keys typed in the window for the program, oldest first; moves them out.
    std::vector<int> take_keys();
    bool close_requested() const { return close_requested_; }
    // The screenshots taken so far: each file's name, or why it could not be saved.
    std::vector<std::string> screenshots();

private:
    void run(int width, double aspect, std::promise<bool>& ready);
    bool handle(const SDL_Event& event, WindowPresenter& presenter, const ShownFrame& shown);

    FrameMailbox mailbox_;
    std::thread thread_;
    std::atomic<bool> closing_{false};
    std::atomic<bool> close_requested_{false};
    std::mutex mutex_;
    std::deque<int> keys_;
    std::vector<std::string> screenshots_;
};

// True when a window system answers: a display is named and SDL can reach it.
bool window_screen_available();
