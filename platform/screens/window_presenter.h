// Draws frames into an SDL window, sharp-scaled and boxed to their aspect. With a graphics
// processor the renderer does the work (nearest to an integer multiple in a texture, then smooth
// to the window) and each present waits for the monitor's refresh. Without one (an X server with
// no way to it, as Xvfb, or a software rasteriser) the processor scales straight into the
// window's own surface, which costs a fraction of what the rasteriser would.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/host/picture_geometry.h"
#include "platform/host/program_options.h"
#include "platform/screens/frame_mailbox.h"

class WindowPresenter {
public:
    WindowPresenter() = default;
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;
    ~WindowPresenter();

    // The window at the largest comfortable multiple of the aspect-correct size of the show's
    // 320-pixel rows (320 x 240 at 4:3), whatever mode it opens in: the show's pictures fill it at
    // a whole multiple, and text mode's 720 dots a row show sharp at any of them. The options'
    // scale instead, as far as the screen holds it; fullscreen from the start when they say so.
    bool create(double aspect, const ScreenOptions& options);
    void draw(const ShownFrame& shown);
    void toggle_fullscreen();
    // The window's size may have changed: it is read anew before the next draw.
    void window_changed() { window_changed_ = true; }
    SDL_Window* window() const { return window_; }

private:
    void draw_with_renderer(const ShownFrame& shown);
    void draw_on_surface(const ShownFrame& shown);
    void ensure_textures(int width, int height, const PixelRect& place);
    PixelRect shown_area(int drawn_width, int drawn_height);
    PixelRect picture_place(int area_width, int area_height, double aspect) const;

    struct SizedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    void keep_texture(SizedTexture& kept, int width, int height, int access, SDL_ScaleMode scale);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SizedTexture frame_;     // the frame as it is, sampled nearest
    SizedTexture enlarged_;  // an integer multiple of it, sampled smooth
    std::vector<uint32_t> scaled_;  // for a surface of another format: the picture at its place's size
    bool whole_multiples_only_ = false;  // the picture at whole multiples of the window's steps
    bool window_changed_ = true;
    int window_width_ = 0;   // the window's own size where the window system tells it, else 0
    int window_height_ = 0;
};
