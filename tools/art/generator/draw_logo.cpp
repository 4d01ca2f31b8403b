// The group's logo: its name in heavy chrome lettering with a deep blue extrusion, on the
// blue-to-cyan ramp of the logo palette (entries 2 to 63; there is nothing darker than blue).
#include <algorithm>
#include <cmath>

#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/material_canvas.h"
#include "tools/art/generator/shading.h"
#include "tools/art/generator/shapes.h"
#include "tools/art/generator/typeface.h"

namespace {

constexpr int width = 320, height = 140, samples = 4;
constexpr int margin = 8;  // the wavy reveal's blank columns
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
    MaterialCanvas canvas = make_canvas(width, height, samples);
    const int metal = add_material(canvas, index_range(2, 63));
    // A rim around the whole solid, the extrusion in the deepest blue, and a black seam where
    // the face meets the extrusion so that the face stands off it.
    paint(canvas, dilate(solid, 1.2f * samples), metal, 0.3f);
    paint(canvas, solid, metal, 0.0f);
    Field seam = dilate(face, 1.9f * samples);
    for (size_t i = 0; i < seam.values.size(); ++i) {
        seam.values[i] = std::min(seam.values[i], solid.values[i]);
    }
    paint(canvas, seam, 0, 0.0f);

    const Field light = bevel_light(face, 4.0f * samples);
    Field shade(sw, sh);
    for (int y = 0; y < sh; ++y) {
        const float t = static_cast<float>(y - top) / static_cast<float>(ink.height);
        for (int x = 0; x < sw; ++x) {
            shade.at(x, y) = std::clamp(chrome(t) + (light.at(x, y) - 0.5f) * 1.3f, 0.0f, 1.0f);
        }
    }
    paint(canvas, face, metal, shade);

    Field sparkles(sw, sh);
    fill_sparkle(sparkles, {left + ink.width * 0.06f, top + ink.height * 0.28f}, 10.0f * samples, 0.16f);
    fill_sparkle(sparkles, {left + ink.width * 0.93f, top + ink.height * 0.08f}, 8.0f * samples, 0.16f);
    paint(canvas, sparkles, metal, 1.0f);
    return resolve(canvas);
}
