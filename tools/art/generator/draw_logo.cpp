// The group's logo: its name in heavy chrome lettering with a deep blue extrusion, on the
// blue-to-cyan ramp of the logo palette (entries 2 to 63; there is nothing darker than blue).
#include <algorithm>
#include <cmath>

#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/shading.h"
#include "tools/art/generator/shapes.h"
#include "tools/art/generator/typeface.h"

namespace {

constexpr int width = 320, height = 140, samples = 4;
constexpr int margin = 8;  // the wavy reveal's blank columns, plus room
constexpr int depth = 6;   // extrusion, in pixels, toward the lower right

// Chrome: sky above the horizon fading from cyan into deep blue, then a bright ground band.
float chrome(float t) {
    constexpr float horizon = 0.6f;
    if (t < horizon) {
        return 1.0f - 0.85f * std::pow(std::max(t, 0.0f) / horizon, 1.6f);
    }
    return 0.95f - 0.55f * std::pow((t - horizon) / (1 - horizon), 0.7f);
}

}  // namespace

IndexedImage draw_logo() {
    const int sw = width * samples, sh = height * samples;
    // Display lettering: the face set to the width, then drawn out to a taller, heavier shape.
    const Field set = set_text_to_fit(font_file("DejaVuSans-Bold.ttf"), "Quorlax",
                                      (width - 2 * margin - 2 - depth) * samples, 112 * samples, -0.01f);
    const Field ink = resized(set, set.width, std::min(set.height * 7 / 5, (height - 2 * depth - 6) * samples));
    Field face(sw, sh);
    const int left = (sw - ink.width - depth * samples) / 2;
    const int top = (sh - ink.height - depth * samples) / 2;
    stamp_max(face, ink, left, top);
    for (float& v : face.values) {
        v = v >= 0.5f ? 1.0f : 0.0f;
    }
    Field solid = face;
    for (int k = 1; k <= depth * samples; ++k) {
        stamp_max(solid, shifted(face, k, k), 0, 0);
    }
    const Field outline = dilate(solid, 1.2f * samples);
    const Field light = bevel_light(face, 4.0f * samples);

    Field shade(sw, sh);
    for (int y = 0; y < sh; ++y) {
        const float t = static_cast<float>(y - top) / static_cast<float>(ink.height);
        for (int x = 0; x < sw; ++x) {
            if (face.at(x, y) > 0) {
                const float bevel = light.at(x, y) - 0.5f;
                shade.at(x, y) = std::clamp(chrome(t) + bevel * 1.3f, 0.0f, 1.0f);
            } else if (solid.at(x, y) > 0) {
                // The extrusion's side faces: lower ones darkest, a touch lighter toward the back.
                shade.at(x, y) = 0.0f;
            } else if (outline.at(x, y) > 0) {
                shade.at(x, y) = 0.3f;
            }
        }
    }
    Field sparkles(sw, sh);
    fill_sparkle(sparkles, {static_cast<float>(left + ink.width * 0.06f), static_cast<float>(top + ink.height * 0.28f)}, 10.0f * samples, 0.16f);
    fill_sparkle(sparkles, {static_cast<float>(left + ink.width * 0.93f), static_cast<float>(top + ink.height * 0.08f)}, 8.0f * samples, 0.16f);
    Field drawn = outline;
    stamp_max(drawn, sparkles, 0, 0);
    for (size_t i = 0; i < shade.values.size(); ++i) {
        if (sparkles.values[i] > 0) {
            shade.values[i] = 1.0f;
        }
    }

    const Field coverage = downsample(drawn, samples);
    const Field mean = mean_over_mask(shade, drawn, samples);
    const std::vector<uint8_t> ramp = index_range(2, 63);
    IndexedImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0), {}};
    for (int y = 0; y < height; ++y) {
        for (int x = margin; x < width - margin; ++x) {
            if (coverage.at(x, y) >= 0.5f) {
                image.pixels[static_cast<size_t>(y) * width + x] = ramp_colour(ramp, mean.at(x, y));
            }
        }
    }
    return image;
}
