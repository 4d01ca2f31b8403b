#include "scenes/wave.h"

#include <cmath>
#include <numbers>

#include "assets/palette.h"
#include "assets/picture.h"
#include "platform/machine/console.h"
#include "scenes/fade.h"
#include "scenes/raster.h"
#include "vga/vga.h"

namespace {

constexpr int16_t wave_table_size = 320;
constexpr int16_t virtual_width = 640;
constexpr int16_t screen_height = 200;
constexpr int16_t full_strength = 99;

// The row's place in the wave, kept inside the table even when a tall picture's top is negative.
int16_t wave_index(int16_t position, int16_t height) {
    const int16_t index = static_cast<int16_t>(position % height);
    return index < 0 ? static_cast<int16_t>(index + height) : index;
}

}  // namespace

void make_wave(int16_t* table, int16_t count, int16_t amplitude) {
    const float step = static_cast<float>(2.0 * std::numbers::pi / count);
    for (int16_t i = 0; i < count; ++i) {
        const double angle = i * static_cast<double>(step);
        table[i] = static_cast<int16_t>(std::sin(angle) * amplitude);
    }
}

void wave_show(const char* name, int16_t step, const uint8_t* palette, int16_t top) {
    Picture picture;
    if (!load_picture(name, &picture)) {
        console_text_mode3();
        return;
    }
    // The picture is held over many frames, and a stop of the program may unwind from any of them.
    const ReleasedAtEnd release{&picture};
    // The wave is one period over the picture's rows, so it needs a row and fits only 320 of them.
    if (picture.height < 1 || picture.height > wave_table_size) {
        console_text_mode3();
        return;
    }
    const int16_t width = picture.width;
    const int16_t height = picture.height;
    const int16_t d = static_cast<int16_t>(virtual_width - width);
    const int16_t centre = static_cast<int16_t>(d / 2);
    const int16_t amplitude = static_cast<int16_t>(d / 2 - 2);
    if (top == 0) {
        top = static_cast<int16_t>((screen_height - height) / 2);
    }
    int16_t wave_table[wave_table_size];
    make_wave(wave_table, height, amplitude);

    int16_t wave_factor = step < 0 ? 100 : 0;
    const int16_t end = step < 0 ? -1 : 100;
    int16_t fade_factor = static_cast<int16_t>(full_strength - wave_factor);
    int16_t row_phase = 0;
    while (wave_factor != end) {
        fade_scaled(palette, fade_factor, full_strength, work_palette.bytes);
        vga_palette_load(work_palette.bytes, 0, 255, 0);
        for (int16_t k = 0; k < height; ++k) {
            const int16_t i = wave_index(static_cast<int16_t>(top + row_phase + k), height);
            const int16_t shift = static_cast<int16_t>(wave_table[i] * wave_factor);
            const int16_t x = static_cast<int16_t>(centre + shift / full_strength);
            vga_blit(picture.pixels + k * width, x, static_cast<int16_t>(top + k), width, 1);
        }
        row_phase = static_cast<int16_t>((row_phase + 1) % height);
        wait_vretrace();
        fade_factor = static_cast<int16_t>(fade_factor - step);
        wave_factor = static_cast<int16_t>(wave_factor + step);
    }
}
