// An X server of the test's own (Xvfb, 1920 x 1080, no window manager) on a display number that
// no one else uses, ended with the test. For the window's tests that need a real window system;
// they skip where Xvfb is not installed.
#pragma once
#include <sys/types.h>

#include <string>

class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    static std::string program();  // Xvfb's path on PATH, or empty where it is not installed
    // Starts it and waits until it answers; false with the reason when it cannot.
    bool start(std::string& error);
    const std::string& display() const { return display_; }  // ":N", for DISPLAY
    void crash();  // it goes away at once (SIGKILL), as a server that dies takes its clients' display

private:
    pid_t pid_ = -1;
    std::string display_;
};
