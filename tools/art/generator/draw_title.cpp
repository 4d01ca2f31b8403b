// The title panel: the intro's name in bevelled red lettering on a dark green panel in a
// bevelled gold-brown frame, with sprigs of holly at both ends. The last row stays blank.
#include <algorithm>
#include <cmath>

#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/material_canvas.h"
#include "tools/art/generator/shading.h"
#include "tools/art/generator/shapes.h"
#include "tools/art/generator/typeface.h"

namespace {

constexpr int width = 290, height = 35, samples = 4;
constexpr int panel_bottom = 34;  // row 34 stays blank
constexpr float pi = 3.14159265f;

Point at(float x, float y) { return {x * samples, y * samples}; }

Field rounded_box(float left, float top, float right, float bottom, float radius) {
    Field box(width * samples, height * samples);
    fill_polygon(box, {at(left + radius, top), at(right - radius, top), at(right - radius, bottom),
                       at(left + radius, bottom)});
    fill_polygon(box, {at(left, top + radius), at(right, top + radius), at(right, bottom - radius),
                       at(left, bottom - radius)});
    for (const Point corner : {Point{left + radius, top + radius}, Point{right - radius, top + radius},
                               Point{left + radius, bottom - radius}, Point{right - radius, bottom - radius}}) {
        fill_disc(box, at(corner.x, corner.y), radius * samples);
    }
    return box;
}

// A holly leaf along the direction angle from its stem at (x, y), with spiky edges.
Field holly_leaf(float x, float y, float angle, float length) {
    std::vector<Point> outline;
    const int spikes = 3;
    const float c = std::cos(angle), s = std::sin(angle);
    auto put = [&](float along, float across) {
        outline.push_back(at(x + along * c - across * s, y + along * s + across * c));
    };
    for (int i = 0; i <= 2 * spikes; ++i) {
        const float t = static_cast<float>(i) / (2 * spikes);
        const float w = length * 0.32f * std::sin(pi * t) * (i % 2 == 1 ? 1.35f : 0.85f);
        put(length * t, w);
    }
    for (int i = 2 * spikes; i >= 0; --i) {
        const float t = static_cast<float>(i) / (2 * spikes);
        const float w = length * 0.32f * std::sin(pi * t) * (i % 2 == 1 ? 1.35f : 0.85f);
        put(length * t, -w);
    }
    Field leaf(width * samples, height * samples);
    fill_polygon(leaf, outline);
    return leaf;
}

void draw_holly(MaterialCanvas& canvas, int leaves, int berries, int rim, float x, float y, float facing) {
    // Three leaves fanning out from the berries: up and outward, up and inward, down and inward.
    const float lengths[3] = {14, 17, 11};
    const float angles[3] = {-2.75f, -0.4f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        const float angle = facing > 0 ? angles[i] : pi - angles[i];
        const Field leaf = holly_leaf(x, y, angle, lengths[i]);
        paint(canvas, dilate(leaf, 1.1f * samples), rim, 0.0f);
        paint(canvas, leaf, leaves, bevel_light(leaf, 2.0f * samples));
        // The midrib, from the stem most of the way to the tip.
        Field vein(leaf.width, leaf.height);
        const float reach = lengths[i] * 0.8f;
        stroke(vein, {at(x, y), at(x + reach * std::cos(angle), y + reach * std::sin(angle))}, 0.9f * samples);
        paint(canvas, vein, leaves, 0.1f);
    }
    // Three berries apart from one another, each with its own rim and a glint at its upper left.
    const Point spots[3] = {{0, -2.3f}, {-3.0f, 2.4f}, {3.0f, 2.6f}};
    for (const Point spot : spots) {
        Field berry(width * samples, height * samples);
        fill_disc(berry, at(x + spot.x, y + spot.y), 2.2f * samples);
        paint(canvas, dilate(berry, 0.9f * samples), rim, 0.0f);
        Field light(berry.width, berry.height);
        for (int sy = 0; sy < light.height; ++sy) {
            for (int sx = 0; sx < light.width; ++sx) {
                const float dx = static_cast<float>(sx) / samples - (x + spot.x - 0.8f);
                const float dy = static_cast<float>(sy) / samples - (y + spot.y - 0.8f);
                light.at(sx, sy) = std::clamp(1.05f - 0.33f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            }
        }
        paint(canvas, berry, berries, light);
    }
}

}  // namespace

IndexedImage draw_title() {
    MaterialCanvas canvas = make_canvas(width, height, samples);
    const int frame = add_material(canvas, {223, 222, 79, 78, 63, 6, 62});
    const int panel = add_material(canvas, index_range(111, 106));
    const int letters = add_material(canvas, index_range(42, 33));
    const int rim = add_material(canvas, {223});
    const int outline = add_material(canvas, {0});
    const int leaves = add_material(canvas, {111, 109, 107, 105, 103, 101, 99, 97, 87});
    const int berries = add_material(canvas, {4, 232, 35, 33});

    const Field outer = rounded_box(0.5f, 0.5f, width - 0.5f, panel_bottom - 0.25f, 6);
    paint(canvas, outer, frame, bevel_light(outer, 2.5f * samples));
    const Field inner = rounded_box(3.5f, 3.5f, width - 3.5f, panel_bottom - 3.25f, 4);
    paint(canvas, dilate(inner, 1.0f * samples), rim, 0.0f);  // a groove that sets the panel in
    Field glow(inner.width, inner.height);
    for (int y = 0; y < glow.height; ++y) {
        for (int x = 0; x < glow.width; ++x) {
            const float u = static_cast<float>(x) / glow.width - 0.5f;
            const float v = static_cast<float>(y) / glow.height;
            glow.at(x, y) = 0.9f - 0.7f * v - 1.2f * u * u;
        }
    }
    paint(canvas, inner, panel, glow);

    // The name must read at a glance on the green: the brightest reds, a black outline that
    // parts them from the panel, and a deep drop shadow below and to the right.
    const Field ink = set_text_to_fit(font_file("DejaVuSerif-Bold.ttf"), "Vintrell", 204 * samples, 24 * samples, 0.05f);
    Field face(width * samples, height * samples);
    stamp_max(face, ink, (width * samples - ink.width) / 2, (panel_bottom * samples - ink.height) / 2 - samples / 2);
    const Field outlined = dilate(face, 1.5f * samples);
    paint(canvas, shifted(outlined, 2 * samples, 2 * samples), rim, 0.0f);
    paint(canvas, outlined, outline, 0.0f);
    const Field light = bevel_light(face, 2.0f * samples);
    Field shade(face.width, face.height);
    for (int y = 0; y < shade.height; ++y) {
        for (int x = 0; x < shade.width; ++x) {
            const float v = static_cast<float>(y) / shade.height;
            shade.at(x, y) = std::clamp(1.15f - 0.45f * v + (light.at(x, y) - 0.5f) * 1.5f, 0.0f, 1.0f);
        }
    }
    paint(canvas, face, letters, shade);

    draw_holly(canvas, leaves, berries, rim, 25, 18, 1);
    draw_holly(canvas, leaves, berries, rim, width - 25, 18, -1);
    return resolve(canvas);
}
