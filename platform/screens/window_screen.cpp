#include "platform/screens/window_screen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <future>

#include "platform/screens/picture_geometry.h"
#include "platform/screens/screenshot.h"
#include "platform/screens/window_keys.h"

namespace {
constexpr std::chrono::milliseconds event_interval{8};
}  // namespace

// The SDL side of the window: textures for the frame and its sharp enlargement.
struct WindowPresenter {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;     // the frame as it is, sampled nearest
    SDL_Texture* enlarged = nullptr;  // an integer multiple of it, sampled smooth
    int frame_width = 0;
    int frame_height = 0;
    int enlarged_width = 0;
    int enlarged_height = 0;

    ~WindowPresenter() {
        if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
        if (frame != nullptr) SDL_DestroyTexture(frame);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    bool create(int width, double aspect) {
        SDL_Rect usable{0, 0, 1024, 768};
        SDL_GetDisplayUsableBounds(0, &usable);
        const int scale = comfortable_window_scale(width, aspect, usable.w, usable.h);
        const PixelRect size = aspect_correct_size(width, aspect, scale);
        window = SDL_CreateWindow("Vintrell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            return false;
        }
        const PixelRect smallest = aspect_correct_size(width, aspect, 1);
        SDL_SetWindowMinimumSize(window, smallest.width, smallest.height);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer == nullptr) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        return renderer != nullptr;
    }

    void ensure_textures(int width, int height, const PixelRect& shown) {
        if (frame == nullptr || frame_width != width || frame_height != height) {
            if (frame != nullptr) SDL_DestroyTexture(frame);
            frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
            SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
            frame_width = width;
            frame_height = height;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        const int most = info.max_texture_width > 0 ? info.max_texture_width : 4096;
        int wide = width * prescale_factor(width, shown.width);
        int high = height * prescale_factor(height, shown.height);
        wide = wide > most ? most : wide;
        high = high > most ? most : high;
        if (!SDL_RenderTargetSupported(renderer)) {
            return;
        }
        if (enlarged == nullptr || enlarged_width != wide || enlarged_height != high) {
            if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
            enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, wide, high);
            SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
            enlarged_width = wide;
            enlarged_height = high;
        }
    }

    void draw(const ShownFrame& shown) {
        int output_width = 0;
        int output_height = 0;
        SDL_GetRendererOutputSize(renderer, &output_width, &output_height);  // real pixels on HiDPI
        const PixelRect place = fit_aspect(output_width, output_height, shown.display_aspect);
        ensure_textures(shown.width, shown.height, place);
        SDL_UpdateTexture(frame, nullptr, shown.pixels.data(), shown.width * 4);
        SDL_Texture* source = frame;
        if (enlarged != nullptr && SDL_SetRenderTarget(renderer, enlarged) == 0) {
            SDL_RenderCopy(renderer, frame, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            source = enlarged;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect target{place.x, place.y, place.width, place.height};
        SDL_RenderCopy(renderer, source, nullptr, &target);
        SDL_RenderPresent(renderer);
    }

    void toggle_fullscreen() {
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    }
};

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
