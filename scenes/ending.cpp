/*
 * Sets the closing picture up under a black palette, so that clearing, scrolling and drawing stay
 * unseen, then shows and hides it by palette changes alone. Each fade step works out work_palette
 * from general_palette and loads it.
 */
#include "scenes/ending.h"

#include <cstring>

#include "assets/palette.h"
#include "assets/picture.h"
#include "platform/machine/clock.h"
#include "platform/machine/process.h"
#include "scenes/fade.h"
#include "scenes/raster.h"
#include "vga/vga.h"

namespace {
constexpr int16_t fade_in_steps = 99;
constexpr int16_t fade_out_steps = 199;
constexpr int16_t fade_out_start = 200;
}  // namespace

void ending_scene() {
    std::memset(work_palette.bytes, 0, sizeof work_palette.bytes);
    vga_palette_load(work_palette.bytes, 0, 255, 1);
    vga_clear_page(0);

    Picture picture;
    if (!load_picture("ending.map", &picture)) {
        process_exit(1);
    }
    set_split_line(no_split);
    vga_scroll_to(0, 0, 0);
    // Centres the picture: one 200 pixels wide starts at column 60.
    vga_blit(picture.pixels, static_cast<int16_t>((320 - picture.width) / 2),
             static_cast<int16_t>((200 - picture.height) / 2), picture.width, picture.height);
    release_picture(&picture);

    // Both ends are included, so the fade takes 100 loads.
    for (int16_t i = 0; i <= fade_in_steps; ++i) {
        fade_from_white(general_palette.bytes, i, fade_in_steps, work_palette.bytes);
        vga_palette_load(work_palette.bytes, 0, 255, 1);
    }
    clock_sleep_seconds(3);
    // The counter must be signed: the loop ends when it passes 0 to -1.
    for (int16_t n = fade_out_start; n >= 0; --n) {
        fade_scaled(general_palette.bytes, n, fade_out_steps, work_palette.bytes);
        vga_palette_load(work_palette.bytes, 0, 255, 1);
    }
}
