// Small sound sources for the art checks, which each test then spoils in one way.
#pragma once
#include <string>

#include "tools/art/member_rules.h"
#include "tools/art/show_palette.h"
#include "platform/host/png_io.h"

// A picture of the member's size in its show palette: blank, with one block of a colour it may
// use in the middle, clear of the margins and of the blank rows.
inline IndexedImage sound_picture(const PictureRules& rules) {
    IndexedImage image{rules.width, rules.height,
                       std::vector<uint8_t>(static_cast<size_t>(rules.width) * rules.height, 0),
                       widened_palette(*rules.palette)};
    const uint8_t colour = static_cast<uint8_t>(rules.allowed.back().first);
    for (int y = rules.height / 4; y < rules.height / 2; ++y) {
        for (int x = rules.width / 3; x < 2 * rules.width / 3; ++x) {
            image.pixels[static_cast<size_t>(y) * rules.width + x] = colour;
        }
    }
    return image;
}

// A 32 x 32 font strip with every glyph but the blank one holding a bar of cyan shades.
inline IndexedImage sound_font_strip() {
    const int glyph = 32;
    IndexedImage strip{glyph * font_glyph_count, glyph,
                       std::vector<uint8_t>(static_cast<size_t>(glyph) * font_glyph_count * glyph, 0),
                       widened_palette(general_palette)};
    for (int g = 0; g < font_blank_glyph; ++g) {
        for (int y = 4; y < 28; ++y) {
            strip.pixels[static_cast<size_t>(y) * strip.width + g * glyph + 10 + g % 8] =
                static_cast<uint8_t>(font_first_colour + y % 10);
        }
    }
    return strip;
}

inline void set_pixel(IndexedImage& image, int x, int y, uint8_t colour) {
    image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
}
