// The closing greeting: the seasonal wish in bevelled red italics, and under it a line in the
// cyan ramp, with a thin cyan rule between two small stars.
#include <algorithm>
#include <cmath>

#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/material_canvas.h"
#include "tools/art/generator/shading.h"
#include "tools/art/generator/shapes.h"
#include "tools/art/generator/typeface.h"

namespace {

constexpr int width = 300, height = 85, samples = 4;

Point at(float x, float y) { return {x * samples, y * samples}; }

// Lettering with a rim of the ramp's darkest shade, lit from the upper left and fading downward.
void letter(MaterialCanvas& canvas, const Field& ink, int x, int y, int face_material, int rim_material,
            float bevel) {
    Field face(width * samples, height * samples);
    stamp_max(face, ink, x, y);
    paint(canvas, dilate(face, 1.2f * samples), rim_material, 0.0f);
    const Field light = bevel_light(face, bevel * samples);
    Field shade(face.width, face.height);
    for (int sy = 0; sy < shade.height; ++sy) {
        const float v = std::clamp(static_cast<float>(sy - y) / static_cast<float>(ink.height), 0.0f, 1.0f);
        for (int sx = 0; sx < shade.width; ++sx) {
            shade.at(sx, sy) = std::clamp(1.05f - 0.5f * v + (light.at(sx, sy) - 0.5f) * 1.0f, 0.0f, 1.0f);
        }
    }
    paint(canvas, face, face_material, shade);
}

}  // namespace

IndexedImage draw_ending() {
    MaterialCanvas canvas = make_canvas(width, height, samples);
    const int red = add_material(canvas, index_range(41, 32));
    const int red_rim = add_material(canvas, {42});
    const int cyan = add_material(canvas, index_range(120, 112));
    const int cyan_rim = add_material(canvas, {121});

    // The italic's hairlines are thickened a little so that they stay whole at this size.
    const Field wish = dilate(set_text_to_fit(font_file("DejaVuSerif-BoldItalic.ttf"), "Merry Christmas",
                                              (width - 10) * samples, 43 * samples, 0.01f),
                              0.5f * samples);
    letter(canvas, wish, (width * samples - wish.width) / 2, 5 * samples, red, red_rim, 2.2f);

    const Field line = set_text_to_fit(font_file("DejaVuSans-Bold.ttf"), "and a Happy New Year", 220 * samples,
                                       17 * samples, 0.03f);
    const int line_top = 61 * samples;
    letter(canvas, line, (width * samples - line.width) / 2, line_top, cyan, cyan_rim, 1.6f);

    Field rule(width * samples, height * samples);
    const float rule_y = 53.5f;
    stroke(rule, {at(52, rule_y), at(width - 52, rule_y)}, 1.6f * samples);
    paint(canvas, rule, cyan, 0.3f);
    Field stars(width * samples, height * samples);
    fill_sparkle(stars, at(42, rule_y), 7.0f * samples, 0.28f);
    fill_sparkle(stars, at(width - 42, rule_y), 7.0f * samples, 0.28f);
    paint(canvas, stars, cyan, 1.0f);
    return resolve(canvas);
}
