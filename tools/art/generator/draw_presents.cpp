// "presents": bevelled italic lettering in the violet and blue shades of the presents palette,
// whose entries 4 to 233 rise from near black to light violet; soft edges fade into the dark end.
#include <algorithm>
#include <cmath>

#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/shading.h"
#include "tools/art/generator/typeface.h"

namespace {

constexpr int width = 220, height = 50, samples = 4;
constexpr int margin = 26;  // the wavy reveal's blank columns

}  // namespace

IndexedImage draw_presents() {
    const int sw = width * samples, sh = height * samples;
    const Field ink = set_text_to_fit(font_file("DejaVuSerif-BoldItalic.ttf"), "presents",
                                      (width - 2 * margin - 4) * samples, (height - 8) * samples, 0.02f);
    Field face(sw, sh);
    const int left = (sw - ink.width) / 2;
    const int top = (sh - ink.height) / 2;
    stamp_max(face, ink, left, top);
    Field glow = blur(dilate(face, 1.5f * samples), samples);
    const Field light = bevel_light(face, 2.5f * samples);

    Field shade(sw, sh);
    for (int y = 0; y < sh; ++y) {
        const float t = std::clamp(static_cast<float>(y - top) / static_cast<float>(ink.height), 0.0f, 1.0f);
        // Light violet at the top of the letters, deep blue at their feet.
        const float base = 1.05f - 0.5f * t;
        for (int x = 0; x < sw; ++x) {
            shade.at(x, y) = std::clamp(base + (light.at(x, y) - 0.5f) * 1.3f, 0.0f, 1.0f);
        }
    }
    const Field coverage = downsample(face, samples);
    const Field mean = mean_over_mask(shade, face, samples);
    const Field halo = downsample(glow, samples);
    const std::vector<uint8_t> ramp = index_range(4, 233);
    IndexedImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0), {}};
    for (int y = 0; y < height; ++y) {
        for (int x = margin; x < width - margin; ++x) {
            const float c = coverage.at(x, y);
            // Over black, a partly covered pixel is its colour dimmed; a faint halo frames the word.
            const float value = std::max(c * mean.at(x, y), 0.16f * halo.at(x, y));
            if (value > 0.02f) {
                image.pixels[static_cast<size_t>(y) * width + x] = ramp_colour(ramp, value);
            }
        }
    }
    return image;
}
