#include "platform/screens/window_screen.h"

#include <SDL.h>

#include <cstdlib>
#include <future>

#include "platform/screens/window_presenter.h"
#include "platform/screens/screenshot.h"
#include "platform/screens/window_keys.h"

namespace {
constexpr std::chrono::milliseconds event_interval{8};
}  // namespace

bool WindowScreen::open(const Frame& first) {
    if (is_open()) {
        return true;
    }
    closing_ = false;
    std::promise<bool> ready;
    std::future<bool> opened = ready.get_future();
    mailbox_.post(first);
    const int width = first.width;
    const double aspect = first.display_aspect;
    thread_ = std::thread([this, width, aspect, &ready] { run(width, aspect, ready); });
    if (!opened.get()) {
        thread_.join();
        return false;
    }
    return true;
}

void WindowScreen::run(int width, double aspect, std::promise<bool>& ready) {
    // The thread that sets up SDL's video must be the one that creates and pumps the window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ready.set_value(false);
        return;
    }
    {
        WindowPresenter presenter;
        const bool created = presenter.create(width, aspect);
        ready.set_value(created);
        ShownFrame shown;
        while (created && !closing_) {
            // The frame first: a screenshot key always finds the picture it was pressed on.
            bool redraw = mailbox_.take(shown, event_interval);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                redraw = handle(event, presenter, shown) || redraw;
            }
            if (redraw && !shown.pixels.empty()) {
                presenter.draw(shown);
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowScreen::handle(const SDL_Event& event, WindowPresenter& presenter, const ShownFrame& shown) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        close_requested_ = true;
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
        presenter.toggle_fullscreen();
    } else if (key.kind == WindowKeyKind::screenshot && !event.key.repeat) {
        std::string error;
        const std::string name = save_screenshot(shown, error);
        std::lock_guard<std::mutex> lock(mutex_);
        screenshots_.push_back(name.empty() ? "not saved: " + error : name);
    }
    return false;
}

void WindowScreen::close() {
    if (!is_open()) {
        return;
    }
    closing_ = true;
    mailbox_.wake();
    thread_.join();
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

bool window_screen_available() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool named = (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
    if (!named) {
        return false;
    }
    // Ctrl+C in the terminal stays the program's own: SDL must not turn it into a window event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}
