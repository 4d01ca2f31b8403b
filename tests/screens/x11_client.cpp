/*
 * Acts on an X server as an outside client: it finds the show's window by title among the root's
 * children, reads its pixels and sends it messages. The constructor also subscribes to events on
 * the root window, which wait in the connection's queue until fullscreen_requests() and
 * windows_made() drain them. Check connected() first, as the other calls use the connection
 * unchecked.
 */
#include "screens/x11_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Xlib keeps one handler per process and this is the one slot for it, so only one
// X11ErrorsTolerated may live at a time.
XErrorHandler handler_before_toleration = nullptr;

// Xlib's default handler exits the process; returning lets the failed call report null or zero to
// its caller.
int tolerate(Display*, XErrorEvent*) { return 0; }
}  // namespace

X11ErrorsTolerated::X11ErrorsTolerated() { handler_before_toleration = XSetErrorHandler(tolerate); }

X11ErrorsTolerated::~X11ErrorsTolerated() { XSetErrorHandler(handler_before_toleration); }

X11Client::X11Client(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ != nullptr) {
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        // Waits until the server has the subscription, so that windows made from here on are
        // counted.
        XSync(display_, False);
    }
}

X11Client::~X11Client() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long X11Client::show_window() {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
            const std::string title = name;
            if (title == "Vintrell" || title.starts_with("Vintrell - ")) found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

void X11Client::destroy(unsigned long window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

bool X11Client::look(unsigned long window, int& width, int& height, uint32_t& left, uint32_t& right) {
    std::vector<uint32_t> pixels;
    if (!picture(window, width, height, pixels)) {
        return false;
    }
    const size_t middle_row = static_cast<size_t>(height / 2) * static_cast<size_t>(width);
    // Four pixels in from each edge: columns 4 and 1275 at a width of 1280. The window must be at
    // least 5 wide.
    left = pixels[middle_row + 4];
    right = pixels[middle_row + static_cast<size_t>(width) - 5];
    return true;
}

bool X11Client::picture(unsigned long window, int& width, int& height, std::vector<uint32_t>& pixels) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    // Null when the window is gone, unmapped or has shrunk since its size was read.
    XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Keeps the 24 colour bits alone, so pixels compare equal to constants such as
            // 0xFF5555.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return true;
}

void X11Client::ask_to_close(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends this to the client that made the window. The program may still be
    // running on return.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

std::vector<bool> X11Client::fullscreen_requests() {
    const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
    std::vector<bool> requests;
    XEvent event;
    while (XCheckTypedEvent(display_, ClientMessage, &event)) {
        const XClientMessageEvent& message = event.xclient;
        // One message can change two states, so fullscreen may be in either place.
        if (message.message_type == state && (static_cast<Atom>(message.data.l[1]) == fullscreen ||
                                               static_cast<Atom>(message.data.l[2]) == fullscreen)) {
            requests.push_back(message.data.l[0] == 1);  // _NET_WM_STATE_ADD
        }
    }
    return requests;
}

int X11Client::windows_made() {
    // The round trip fetches the creations the server has already handled, so none is left for the
    // next count.
    XSync(display_, False);
    int made = 0;
    XEvent event;
    while (XCheckTypedEvent(display_, CreateNotify, &event)) ++made;
    return made;
}
