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
    // The show's window ("Vintrell", or "Vintrell - " and a note for a moment), a child of the root
    // where no window manager reparents it; 0 while there is none.
    unsigned long show_window();
    void destroy(unsigned long window);
    // The window's size and the colours at the middle of its left and right edges, as shown.
    bool look(unsigned long window, int& width, int& height, uint32_t& left, uint32_t& right);
    // Every pixel of the window as shown, row by row, 0x00RRGGBB.
    bool picture(unsigned long window, int& width, int& height, std::vector<uint32_t>& pixels);
    // What a window manager sends when the user closes the window (WM_DELETE_WINDOW).
    void ask_to_close(unsigned long window);
    // The fullscreen requests sent to the root window since the last call, in order: true to
    // enter fullscreen, false to leave it. With no window manager, no one carries them out.
    std::vector<bool> fullscreen_requests();
    // How many windows any client made on the root since the last call (or the connection).
    int windows_made();

private:
    _XDisplay* display_;
};

// While one lives, an X error (a window that went away as it was looked at, with the program that
// made it) fails only the request that met it, instead of ending the test's process. Not while a
// window of the test's own process is open: its loss watch (x11_window.h) needs the errors.
class X11ErrorsTolerated {
public:
    X11ErrorsTolerated();
    ~X11ErrorsTolerated();
    X11ErrorsTolerated(const X11ErrorsTolerated&) = delete;
    X11ErrorsTolerated& operator=(const X11ErrorsTolerated&) = delete;
};
