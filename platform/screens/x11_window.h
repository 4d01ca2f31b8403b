// The window's X11 side, where SDL leaves it to Xlib's defaults. Xlib's own error handlers end
// the process (exit() on the window's thread, whose static destructors then meet the threads
// still running) when the window is destroyed under the program or the X server goes away; and
// where nothing carries out a fullscreen request (no window manager), SDL goes on believing in
// the size it asked for.
#pragma once
#include <SDL.h>

// While one lives, a lost window or display is a stop request (stop_request.h), as closing the
// window is, and the program goes on to end as any stopped show does; other X errors are only
// reported (library_messages.h). Made on the window's thread before SDL's video starts, which
// hands on to the handlers it found; ended after SDL's video has stopped. One at a time.
class X11LossWatch {
public:
    X11LossWatch();
    ~X11LossWatch();
    X11LossWatch(const X11LossWatch&) = delete;
    X11LossWatch& operator=(const X11LossWatch&) = delete;

    // The window to watch, once made and drawn into; nothing for a window that is not on X11.
    // From here on its display's end leaves the display dead (every later call on it fails at
    // once) instead of ending the process. Not before: SDL's and Mesa's setting up of the window
    // would go on with the answers that never came, and crash; there Xlib's own end (status 1,
    // the terminal restored at exit) is the lesser harm.
    void watch(SDL_Window* window);
    bool lost() const;  // the window or its display is gone: there is nothing to draw on
    // The display is gone: SDL's video must not be closed down, as it waits there for answers
    // that can no longer come (the window's unmapping, say) and would wait for ever.
    bool display_lost() const;
};

// The size the X server gives an X11 window, in pixels; false for another kind of window.
bool x11_window_size(SDL_Window* window, int& width, int& height);

// Whether the X server showing the window lets its clients draw on a graphics processor: it
// offers DRI3 or DRI2 (Mesa's drivers) or NV-GLX (NVIDIA's). Without any of them OpenGL there can
// only be rasterised by the processor (Xvfb, Xvnc, Xephyr, XWayland without one). One round trip,
// no OpenGL library loaded. True for a window not on X11: there only a renderer can tell.
bool x11_may_have_graphics_processor(SDL_Window* window);
