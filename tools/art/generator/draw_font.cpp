// The scroller's font strip: 34 bold capitals and marks of 32 x 32 side by side, in glyph-number
// order, bevelled and shaded through the cyan ramp 112 (brightest) to 121; the last glyph blank.
#include <algorithm>

#include "assets/font.h"
#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/shading.h"
#include "tools/art/generator/typeface.h"
#include "tools/art/member_rules.h"

namespace {

constexpr int cell = 32, samples = 4;
constexpr int baseline = 27;

// The character a glyph shows: the first that the scroller maps to it, so a capital, not a small letter.
char shown_by(int glyph) {
    for (char c = '!'; c <= '~'; ++c) {
        if (glyph_of(c) == glyph) {
            return c;
        }
    }
    return ' ';
}

}  // namespace

IndexedImage draw_font_strip() {
    const int strip_width = cell * font_glyph_count;
    IndexedImage strip{strip_width, cell, std::vector<uint8_t>(static_cast<size_t>(strip_width) * cell, 0), {}};
    const std::vector<uint8_t> face_ramp = index_range(120, 112);
    // Monospaced capitals, widened to fill their cells, so the scroller's fixed spacing looks even.
    const std::string font = font_file("DejaVuSansMono-Bold.ttf");
    for (int g = 0; g < font_glyph_count; ++g) {
        if (g == font_blank_glyph) {
            continue;
        }
        const char shown = shown_by(g);
        const bool letter = shown >= 'A' && shown <= 'Z';
        // Marks that hang below the line are lifted to keep a rim's row under them; Q's tail
        // may run to the last row instead, so that the letter stays on the line.
        const int foot = shown == 'Q' ? 0 : samples;
        const Field glyph = set_glyph(font, shown, 34.0f * samples, cell * samples, cell * samples,
                                      baseline * samples, letter ? 1.4f : 1.1f, (cell - 4) * samples,
                                      foot);
        Field face = glyph;
        for (float& v : face.values) {
            v = v >= 0.5f ? 1.0f : 0.0f;
        }
        const Field rim = downsample(dilate(face, 1.0f * samples), samples);
        const Field light = bevel_light(face, 2.6f * samples);
        Field shade(face.width, face.height);
        for (int y = 0; y < shade.height; ++y) {
            const float v = static_cast<float>(y) / samples / baseline;
            for (int x = 0; x < shade.width; ++x) {
                shade.at(x, y) = std::clamp(1.0f - 0.7f * v + (light.at(x, y) - 0.5f) * 1.5f, 0.0f, 1.0f);
            }
        }
        const Field coverage = downsample(face, samples);
        const Field mean = mean_over_mask(shade, face, samples);
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                uint8_t colour = 0;
                if (coverage.at(x, y) >= 0.5f) {
                    colour = ramp_colour(face_ramp, mean.at(x, y));
                } else if (rim.at(x, y) >= 0.5f) {
                    colour = static_cast<uint8_t>(font_last_colour);
                }
                strip.pixels[static_cast<size_t>(y) * strip_width + g * cell + x] = colour;
            }
        }
    }
    return strip;
}
