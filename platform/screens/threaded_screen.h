// The common shape of a screen that draws on a thread of its own: the show's thread posts each
// frame into a mailbox and goes on at once; the screen's thread takes the newest one, so a slow
// display drops pictures and never slows the show.
#pragma once
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/screens/frame_mailbox.h"
#include "platform/screens/screen.h"

class ThreadedScreen : public Screen {
public:
    // Starts the thread and waits for begin(): its result and reason are open()'s.
    bool open(const Frame& first, std::string& reason) final;
    bool is_open() const final { return thread_.joinable(); }
    void show(const Frame& frame) final { mailbox_.post(frame); }
    void close() final;  // stops the thread after end(); a derived class calls it in its destructor

protected:
    // On the screen's thread, in this order: begin() with the first frame; update() after each wait
    // for a frame (fresh when a new one came, else after the wait's interval); end() once closing.
    virtual bool begin(const ShownFrame& first, std::string& reason) = 0;
    virtual void update(const ShownFrame& shown, bool fresh) = 0;
    virtual void end() = 0;
    virtual std::chrono::milliseconds wait_interval() const = 0;

private:
    void run(std::promise<bool>& opened, std::string& reason);

    FrameMailbox mailbox_;
    std::thread thread_;
    std::atomic<bool> closing_{false};
};
