// "presents": bevelled italic lettering in the violet and blue shades of the presents palette,
// whose entries 4 to 233 rise from near black to light violet, with a deep blue rim.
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
    const Field light = bevel_light(face, 2.0f * samples);

    Field shade(sw, sh);
    for (int y = 0; y < sh; ++y) {
        const float t = std::clamp(static_cast<float>(y - top) / static_cast<float>(ink.height), 0.0f, 1.0f);
        // Light violet at the top of the letters, blue at their feet.
        const float base = 1.1f - 0.55f * t;
        for (int x = 0; x < sw; ++x) {
            shade.at(x, y) = std::clamp(base + (light.at(x, y) - 0.5f) * 0.9f, 0.0f, 1.0f);
        }
    }
    const Field coverage = downsample(face, samples);
    const Field rim = downsample(dilate(face, 1.0f * samples), samples);
    const Field mean = mean_over_mask(shade, face, samples);
    const std::vector<uint8_t> ramp = index_range(4, 233);
    IndexedImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0), {}};
    for (int y = 0; y < height; ++y) {
        for (int x = margin; x < width - margin; ++x) {
            // Crisp faces, parted from the black by a rim of deep blue.
            float value = 0;
            if (coverage.at(x, y) >= 0.5f) {
                value = std::max(mean.at(x, y), 0.45f);
            } else if (rim.at(x, y) >= 0.5f) {
                value = 0.3f;
            }
            if (value > 0) {
                image.pixels[static_cast<size_t>(y) * width + x] = ramp_colour(ramp, value);
            }
        }
    }
    return image;
}
