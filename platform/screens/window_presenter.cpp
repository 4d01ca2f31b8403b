#include "platform/screens/window_presenter.h"

#include <algorithm>
#include <cstring>

#include "platform/host/picture_geometry.h"
#include "platform/host/sharp_scale.h"
#include "platform/screens/x11_window.h"

namespace {

constexpr unsigned gl_renderer = 0x1F01;  // GL_RENDERER
constexpr int window_step_width = 320;

// OpenGL drawn by the processor: Mesa's rasterisers, which use several cores for a few pixels.
bool software_rasteriser() {
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(gl_renderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(text, rasteriser) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

WindowPresenter::~WindowPresenter() {
    if (enlarged_.texture != nullptr) SDL_DestroyTexture(enlarged_.texture);
    if (frame_.texture != nullptr) SDL_DestroyTexture(frame_.texture);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool WindowPresenter::create(double aspect, const ScreenOptions& options) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale =
        options.window_scale > 0
            ? std::min(options.window_scale, largest_scale_within(window_step_width, aspect, usable.w, usable.h))
            : comfortable_window_scale(window_step_width, aspect, usable.w, usable.h);
    const PixelRect size = aspect_correct_size(window_step_width, aspect, scale);
    // Fullscreen from its creation: it never shows at its own size first. That size is the one
    // it comes back to.
    const Uint32 fullscreen = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow("Vintrell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen);
    if (window_ == nullptr) {
        return false;
    }
    if (options.fullscreen) {
        SDL_ShowCursor(SDL_DISABLE);
    }
    whole_multiples_only_ = options.whole_multiples_only;
    const PixelRect smallest = aspect_correct_size(window_step_width, aspect, 1);
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    // Asked of the window system first: a software rasteriser, built only to be found out and
    // thrown away, costs most of the time to the first picture and half the memory.
    if (x11_may_have_graphics_processor(window_)) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // Where it could not tell, or OpenGL is drawn by the processor all the same (a user's choice,
    // a server far away), the renderer tells.
    SDL_RendererInfo info{};
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || software_rasteriser())) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_ == nullptr) {
        // The window's surface straight to the window system, not through a rasteriser again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_GetWindowSurface(window_) != nullptr;
    }
    return true;
}

// How much of SDL's drawing area the window really shows. SDL believes in the size it asked for,
// which is the whole area where the request was carried out; where it was not (fullscreen without
// a window manager), the window kept its own size, and only that much shows.
PixelRect WindowPresenter::shown_area(int drawn_width, int drawn_height) {
    if (window_changed_ && !x11_window_size(window_, window_width_, window_height_)) {
        window_width_ = 0;
        window_height_ = 0;
    }
    window_changed_ = false;
    if (window_width_ <= 0 || window_height_ <= 0) {
        return {0, 0, drawn_width, drawn_height};
    }
    return {0, 0, std::min(drawn_width, window_width_), std::min(drawn_height, window_height_)};
}

PixelRect WindowPresenter::picture_place(int area_width, int area_height, double aspect) const {
    return whole_multiples_only_ ? fit_whole_multiple(area_width, area_height, window_step_width, aspect)
                                 : fit_aspect(area_width, area_height, aspect);
}

void WindowPresenter::draw(const ShownFrame& shown) {
    if (renderer_ != nullptr) {
        draw_with_renderer(shown);
    } else {
        draw_on_surface(shown);
    }
}

// A texture is made anew only when another size is asked for.
void WindowPresenter::keep_texture(SizedTexture& kept, int width, int height, int access, SDL_ScaleMode scale) {
    if (kept.texture != nullptr && kept.width == width && kept.height == height) {
        return;
    }
    if (kept.texture != nullptr) SDL_DestroyTexture(kept.texture);
    kept.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, access, width, height);
    SDL_SetTextureScaleMode(kept.texture, scale);
    kept.width = width;
    kept.height = height;
}

void WindowPresenter::ensure_textures(int width, int height, const PixelRect& place) {
    keep_texture(frame_, width, height, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest);
    if (!SDL_RenderTargetSupported(renderer_)) {
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const int most = info.max_texture_width > 0 ? info.max_texture_width : 4096;
    const int wide = std::min(width * prescale_factor(width, place.width), most);
    const int high = std::min(height * prescale_factor(height, place.height), most);
    keep_texture(enlarged_, wide, high, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear);
}

void WindowPresenter::draw_with_renderer(const ShownFrame& shown) {
    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);  // real pixels on HiDPI
    const PixelRect shown_part = shown_area(output_width, output_height);
    PixelRect place = picture_place(shown_part.width, shown_part.height, shown.display_aspect);
    // OpenGL, under each of SDL's renderers here, counts rows up from the bottom of the size SDL
    // believes in: the rows that show are the last ones.
    place.y += output_height - shown_part.height;
    ensure_textures(shown.width, shown.height, place);
    SDL_UpdateTexture(frame_.texture, nullptr, shown.pixels.data(), shown.width * 4);
    SDL_Texture* source = frame_.texture;
    if (enlarged_.texture != nullptr && SDL_SetRenderTarget(renderer_, enlarged_.texture) == 0) {
        SDL_RenderCopy(renderer_, frame_.texture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        source = enlarged_.texture;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer_, source, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void WindowPresenter::draw_on_surface(const ShownFrame& shown) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // anew: a resize replaces it
    if (surface == nullptr) {
        return;
    }
    const PixelRect area = shown_area(surface->w, surface->h);
    const PixelRect place = picture_place(area.width, area.height, shown.display_aspect);
    if (place.width <= 0 || place.height <= 0 || shown.pixels.empty()) {
        return;
    }
    const SDL_Rect bars[] = {{0, 0, area.width, place.y},
                             {0, place.y + place.height, area.width, area.height - place.y - place.height},
                             {0, place.y, place.x, place.height},
                             {place.x + place.width, place.y, area.width - place.x - place.width, place.height}};
    SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    uint8_t* corner = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(place.y) * surface->pitch +
                      static_cast<size_t>(place.x) * surface->format->BytesPerPixel;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        // The frame's own format (the usual one of X11 windows): scaled straight into place.
        sharp_scale_into(shown.pixels.data(), shown.width, shown.height, place.width, place.height,
                         reinterpret_cast<uint32_t*>(corner), static_cast<size_t>(surface->pitch) / 4);
    } else {
        sharp_scale(shown.pixels.data(), shown.width, shown.height, place.width, place.height, scaled_);
        SDL_ConvertPixels(place.width, place.height, SDL_PIXELFORMAT_RGB888, scaled_.data(), place.width * 4,
                          surface->format->format, corner, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect shown_part{0, 0, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(window_, &shown_part, 1);
}

void WindowPresenter::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}
