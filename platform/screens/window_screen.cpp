#include "platform/screens/window_screen.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/host/stop_request.h"
#include "platform/screens/screenshot.h"
#include "platform/screens/window_keys.h"
#include "platform/screens/window_presenter.h"

namespace {
bool display_named() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}
}  // namespace

WindowScreen::WindowScreen() = default;

WindowScreen::~WindowScreen() { close(); }

// The thread that sets up SDL's video must be the one that creates and pumps the window.
bool WindowScreen::begin(const ShownFrame& first, std::string& reason) {
    if (!display_named() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        reason = "no display is named (DISPLAY, WAYLAND_DISPLAY)";
        return false;
    }
    // Ctrl+C in the terminal stays the program's own: SDL must not turn it into a window event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("the display cannot be reached: ") + SDL_GetError();
        return false;
    }
    presenter_ = std::make_unique<WindowPresenter>();
    if (!presenter_->create(first.width, first.display_aspect)) {
        reason = std::string("no window can be made: ") + SDL_GetError();
        end();
        return false;
    }
    return true;
}

void WindowScreen::update(const ShownFrame& shown, bool fresh) {
    // The frame first: a screenshot key always finds the picture it was pressed on.
    bool redraw = fresh;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        redraw = handle(event, shown) || redraw;
    }
    if (redraw && !shown.pixels.empty()) {
        presenter_->draw(shown);
    }
}

void WindowScreen::end() {
    presenter_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowScreen::handle(const SDL_Event& event, const ShownFrame& shown) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        stop_request(0);
        return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
        return true;  // resized, exposed, moved to another screen: draw again
    }
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    const WindowKey key = window_key(event.key.keysym.sym, event.key.keysym.mod);
    if (key.kind == WindowKeyKind::program) {
        std::lock_guard<std::mutex> lock(mutex_);
        keys_.push_back(key.code);
    } else if (key.kind == WindowKeyKind::fullscreen && !event.key.repeat) {
        presenter_->toggle_fullscreen();
    } else if (key.kind == WindowKeyKind::screenshot && !event.key.repeat) {
        std::string error;
        const std::string name = save_screenshot(shown, error);
        std::lock_guard<std::mutex> lock(mutex_);
        screenshots_.push_back(name.empty() ? "not saved: " + error : name);
    }
    return false;
}

std::vector<int> WindowScreen::take_keys() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> keys(keys_.begin(), keys_.end());
    keys_.clear();
    return keys;
}

std::vector<std::string> WindowScreen::screenshots() {
    std::lock_guard<std::mutex> lock(mutex_);
    return screenshots_;
}

std::vector<std::string> WindowScreen::closing_notes() {
    std::vector<std::string> notes;
    for (const std::string& screenshot : screenshots()) notes.push_back("Screenshot: " + screenshot);
    return notes;
}
