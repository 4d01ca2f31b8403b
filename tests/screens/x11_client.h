// A connection of a test's own to an X server, to do to the show's window what another client
// would and to see what it shows. Xlib's names stay in its .cpp: its macros clash with gtest's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

class X11Client {
public:
    // Also listens, as a window manager would, for what clients ask of the root window.
    explicit X11Client(const std::string& display);
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool connected() const { return display_ != nullptr; }
    // The show's window ("Vintrell"), a child of the root where no window manager reparents it;
    // 0 while there is none.
    unsigned long show_window();
    void destroy(unsigned long window);
    // The window's size and the colours at the middle of its left and right edges, as shown.
    bool look(unsigned long window, int& width, int& height, uint32_t& left, uint32_t& right);
    // The fullscreen requests sent to the root window since the last call, in order: true to
    // enter fullscreen, false to leave it. With no window manager, no one carries them out.
    std::vector<bool> fullscreen_requests();

private:
    _XDisplay* display_;
};
