#include "platform/screens/window_screen.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include "platform/host/stop_request.h"
#include "platform/screens/library_messages.h"
#include "platform/screens/screenshot.h"
#include "platform/screens/window_keys.h"
#include "platform/screens/window_presenter.h"
#include "platform/screens/x11_window.h"

namespace {

constexpr auto title_note_length = std::chrono::milliseconds(2500);

std::string screenshot_note(const std::string& screenshot) { return "Screenshot: " + screenshot; }

// What was left on a display that went away (close_window()), kept as it is for the process's
// end: SDL's video cannot start again. Only ever touched on a window's thread, one at a time.
WindowPresenter* abandoned_presenter = nullptr;
X11LossWatch* abandoned_watch = nullptr;

const char* set_variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// SDL's video, started on one of the drivers given (a comma-separated list), or with none given
// on what SDL_VIDEODRIVER names.
bool video_starts(const char* drivers) {
    if (drivers != nullptr) {
        // Above SDL_VIDEODRIVER: set but empty, it would let SDL try every driver it has.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

// SDL's video, on a driver that shows a real window. The user's own choice (SDL_VIDEODRIVER)
// stands as it is; else only the drivers of the displays named, so that SDL never falls back to
// one that draws nowhere (offscreen) or takes the console over (KMSDRM).
bool start_video(std::string& reason) {
    if (const char* chosen = set_variable("SDL_VIDEODRIVER")) {
        if (video_starts(nullptr)) {
            return true;
        }
        reason = std::string("SDL_VIDEODRIVER=") + chosen + " does not start: " + SDL_GetError();
        return false;
    }
    std::string drivers;
    std::string displays;
    for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        if (const char* display = set_variable(variable)) {
            drivers += (drivers.empty() ? "" : ",") + std::string(driver);
            displays += (displays.empty() ? "" : ", ") + std::string(variable) + "=" + display;
        }
    }
    if (drivers.empty()) {
        reason = "no display is named (DISPLAY, WAYLAND_DISPLAY)";
        return false;
    }
    if (!video_starts(drivers.c_str())) {
        reason = "the display cannot be reached (" + displays + ")";
        return false;
    }
    return true;
}

}  // namespace

WindowScreen::WindowScreen(const ScreenOptions& options) : options_(options) {}

WindowScreen::~WindowScreen() { close(); }

// The thread that sets up SDL's video must be the one that creates and pumps the window; SDL
// keeps per-thread storage for it, which a thread not of SDL's making has to give back itself.
bool WindowScreen::begin(const ShownFrame& first, std::string& reason) {
    const bool opened = open_window(first, reason);
    if (!opened) {
        SDL_TLSCleanup();
    }
    return opened;
}

bool WindowScreen::open_window(const ShownFrame& first, std::string& reason) {
    if (abandoned_watch != nullptr) {
        reason = "the display went away during an earlier show";
        return false;
    }
    // Ctrl+C in the terminal stays the program's own: SDL must not turn it into a window event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    route_sdl_log();
    x11_ = std::make_unique<X11LossWatch>();
    QuietStandardError quiet;
    if (!start_video(reason)) {
        x11_.reset();
        return false;
    }
    presenter_ = std::make_unique<WindowPresenter>();
    if (!presenter_->create(first.display_aspect, options_)) {
        reason = std::string("no window can be made: ") + SDL_GetError();
        close_window();
        return false;
    }
    x11_->watch(presenter_->window());
    return true;
}

void WindowScreen::update(const ShownFrame& shown, bool fresh) {
    // The frame first: a screenshot key always finds the picture it was pressed on.
    bool redraw = fresh;
    SDL_Event event;
    while (!x11_->lost() && SDL_PollEvent(&event)) {
        redraw = handle(event, shown) || redraw;
    }
    // Once the window or its display is lost the program is stopping: nothing is left to draw on.
    if (redraw && !shown.pixels.empty() && !x11_->lost()) {
        presenter_->draw(shown);
    }
    if (title_note_shown_ && std::chrono::steady_clock::now() >= title_note_ends_ && !x11_->lost()) {
        SDL_SetWindowTitle(presenter_->window(), title_before_note_.c_str());
        title_note_shown_ = false;
    }
}

void WindowScreen::take_screenshot(const ShownFrame& shown) {
    std::string error;
    const std::string name = save_screenshot(shown, error);
    const std::string screenshot = name.empty() ? "not saved: " + error : name;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        screenshots_.push_back(screenshot);
    }
    if (!title_note_shown_) {
        title_before_note_ = SDL_GetWindowTitle(presenter_->window());
    }
    const std::string title = title_before_note_ + " - " + screenshot_note(screenshot);
    SDL_SetWindowTitle(presenter_->window(), title.c_str());
    title_note_shown_ = true;
    title_note_ends_ = std::chrono::steady_clock::now() + title_note_length;
}

void WindowScreen::end() {
    {
        QuietStandardError quiet;
        close_window();
    }
    SDL_TLSCleanup();
}

void WindowScreen::close_window() {
    if (x11_->display_lost()) {
        // The handlers stay, so that nothing still touching the dead display can end the process.
        abandoned_presenter = presenter_.release();
        abandoned_watch = x11_.release();
        return;
    }
    presenter_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    x11_.reset();
}

bool WindowScreen::handle(const SDL_Event& event, const ShownFrame& shown) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        stop_request(0);
        return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
        presenter_->window_changed();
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
        take_screenshot(shown);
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
    for (const std::string& screenshot : screenshots()) notes.push_back(screenshot_note(screenshot));
    return notes;
}
