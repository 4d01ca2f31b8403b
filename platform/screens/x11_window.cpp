#include "platform/screens/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/host/stop_request.h"
#include "platform/screens/library_messages.h"

namespace {

std::atomic<bool> window_lost{false};
std::atomic<bool> display_gone{false};
std::atomic<Window> watched_window{0};
XErrorHandler previous_error_handler = nullptr;
XIOErrorHandler previous_io_error_handler = nullptr;

void lose_window() {
    window_lost = true;
    stop_request(0);
}

// Xlib's handlers run on the thread whose call met the error: here, the window's.
int on_error(Display* display, XErrorEvent* error) {
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (gone && error->resourceid == watched_window) {
        lose_window();
    }
    if (library_messages_wanted()) {
        char text[160] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
                     error->minor_code, error->resourceid);
    }
    return 0;
}

int on_io_error(Display*) {
    display_gone = true;
    lose_window();
    return 0;
}

// Called after on_io_error, where Xlib's own would exit(). Xlib takes the display's user lock
// for that exit and never gives it back: held by this thread, it would stop any other thread
// that locks the display for ever (libGLX's clean-up as the process ends, for one).
void on_io_error_exit(Display* display, void*) { XUnlockDisplay(display); }

bool x11_side(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

X11LossWatch::X11LossWatch() {
    window_lost = false;
    display_gone = false;
    watched_window = 0;
    previous_error_handler = XSetErrorHandler(on_error);
    previous_io_error_handler = XSetIOErrorHandler(on_io_error);
}

X11LossWatch::~X11LossWatch() {
    XSetIOErrorHandler(previous_io_error_handler);
    XSetErrorHandler(previous_error_handler);
    watched_window = 0;
}

void X11LossWatch::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (x11_side(window, info)) {
        watched_window = info.info.x11.window;
        XSetIOErrorExitHandler(info.info.x11.display, on_io_error_exit, nullptr);
    }
}

bool X11LossWatch::lost() const { return window_lost; }

bool X11LossWatch::display_lost() const { return display_gone; }

bool x11_window_size(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    XWindowAttributes attributes;
    if (!x11_side(window, info) || XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool x11_may_have_graphics_processor(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11_side(window, info)) {
        return true;
    }
    int count = 0;
    char** names = XListExtensions(info.info.x11.display, &count);
    bool offered = false;
    for (int i = 0; i < count && !offered; ++i) {
        for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
            offered = offered || std::strcmp(names[i], direct) == 0;
        }
    }
    if (names != nullptr) XFreeExtensionList(names);
    return offered;
}
