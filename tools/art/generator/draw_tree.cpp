// The decorated tree: a star, four tiers of drooping boughs shaded from the upper left, a gold
// tinsel garland, baubles, little lights, a trunk, two gifts and a snow drift, in the colours of
// the general palette that the tree may use.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/material_canvas.h"
#include "tools/art/generator/shading.h"
#include "tools/art/generator/shapes.h"

namespace {

// Shapes are laid out in pixels of a 160 x 130 picture but rasterised four times finer, in fields
// of 640 x 520 samples. Each part builds a coverage field for its outline and, where needed, a
// second field with the light at each sample, then paints both through a ramp onto one shared
// canvas. A later paint covers an earlier one, so the order of calls sets what stands in front.
// Only at the end does resolve turn the canvas into the finished image.
constexpr int width = 160, height = 130, samples = 4;
constexpr float middle = 80.0f;
constexpr float pi = 3.14159265f;

Point at(float x, float y) { return {x * samples, y * samples}; }

// Rows and widths are in pixels. half_width is the reach at the bottom corners, to either side of
// the middle column.
struct Tier {
    float apex, bottom, half_width;
    int scallops;
};
// Ordered from the top down, which the shadows rely on: the tier above tiers[t] is tiers[t - 1].
// Each apex lies higher than the previous bottom (27 against 44, for instance), so the tiers
// overlap with no gap between them.
constexpr Tier tiers[] = {{15, 44, 21, 3}, {27, 66, 33, 4}, {42, 89, 45, 5}, {58, 110, 58, 6}};

// The whole edge sags by up to 3 pixels in the middle, and each scallop hangs lowest at its centre
// and rises 4.5 at its ends. For the top tier, u = 0 gives 44 + 0 - 4.5 = 39.5, and u = 0.5, the
// middle of the second scallop, gives 44 + 3 - 0 = 47.
float tier_edge_y(const Tier& tier, float u) {  // u: 0 at the left corner, 1 at the right
    const float arc = 3.0f * (1 - (2 * u - 1) * (2 * u - 1));
    const float frac = u * static_cast<float>(tier.scallops) - std::floor(u * static_cast<float>(tier.scallops));
    return tier.bottom + arc - 4.5f * (1 - std::sin(pi * frac));
}

// One closed outline: down the left side, along the scalloped edge, and back up the right side.
// The sides end at bottom - 4.5, which is where tier_edge_y puts both corners, so the pieces join
// without a step.
Field tier_shape(const Tier& tier) {
    std::vector<Point> outline;
    const int side_steps = 12;
    for (int i = 0; i <= side_steps; ++i) {  // left side, apex down, with bumps of needles
        const float t = static_cast<float>(i) / side_steps;
        // Odd steps jut out by 1.8 pixels. The last step, 12, is even, so the corner itself is not
        // displaced.
        const float bump = (i % 2 == 1) ? 1.8f : 0.0f;
        outline.push_back(at(middle - tier.half_width * std::pow(t, 0.9f) - bump,
                             tier.apex + (tier.bottom - 4.5f - tier.apex) * t));
    }
    // Twelve steps to a scallop place a point on each join and, at the sixth step, on each lowest
    // point.
    const int edge_steps = tier.scallops * 12;
    for (int i = 0; i <= edge_steps; ++i) {
        const float u = static_cast<float>(i) / edge_steps;
        outline.push_back(at(middle - tier.half_width + 2 * tier.half_width * u, tier_edge_y(tier, u)));
    }
    for (int i = side_steps; i >= 0; --i) {
        const float t = static_cast<float>(i) / side_steps;
        const float bump = (i % 2 == 1) ? 1.8f : 0.0f;
        outline.push_back(at(middle + tier.half_width * std::pow(t, 0.9f) + bump,
                             tier.apex + (tier.bottom - 4.5f - tier.apex) * t));
    }
    Field field(width * samples, height * samples);
    fill_polygon(field, outline);
    return field;
}

// Light on a tier: from the upper left, brighter toward the hanging tips, with needle strokes.
Field tier_light(const Tier& tier, const Field& shadow, std::mt19937& random) {
    Field light(width * samples, height * samples);
    for (int y = 0; y < light.height; ++y) {
        const float py = static_cast<float>(y) / samples;
        const float v = std::clamp((py - tier.apex) / (tier.bottom - tier.apex), 0.0f, 1.0f);
        for (int x = 0; x < light.width; ++x) {
            const float px = static_cast<float>(x) / samples;
            // About -1 at the left side and 1 at the right. The floor of 4 pixels prevents a
            // division by zero at the apex, where v is 0.
            const float across = (px - middle) / std::max(tier.half_width * v, 4.0f);
            // At the bottom corners this gives 0.4 + 0.38 + 0.32 = 1.1 on the left and 0.34 on the
            // right. Full shadow takes off 0.6.
            light.at(x, y) = 0.4f - 0.38f * across + 0.32f * v - 0.6f * shadow.at(x, y);
        }
    }
    Field needles(light.width, light.height);
    // The tier is roughly a triangle of area half_width times height, so this is one needle for
    // every nine square pixels: 67 on the top tier, 335 on the bottom one.
    const int count = static_cast<int>(tier.half_width * (tier.bottom - tier.apex) / 9);
    for (int n = 0; n < count; ++n) {
        // Two draws for each needle, first height and then side. Scaling u by v below keeps the
        // starting point inside the narrowing triangle.
        const float v = 0.15f + 0.85f * static_cast<float>(random() % 1000) / 1000.0f;
        const float u = static_cast<float>(random() % 2000) / 1000.0f - 1.0f;
        const float y = tier.apex + (tier.bottom - tier.apex) * v;
        const float x = middle + u * tier.half_width * v;
        const float lean = u < 0 ? -1.0f : 1.0f;  // needles droop outward
        stroke(needles, {at(x, y), at(x + lean * 3.5f, y + 2.0f)}, 0.7f * samples);
    }
    // Any coverage counts as a needle, so crossing strokes do not add up to a brighter spot. The
    // small loss elsewhere makes the strokes stand out.
    for (size_t i = 0; i < light.values.size(); ++i) {
        light.values[i] += needles.values[i] > 0 ? 0.22f : -0.06f;
    }
    return light;
}

// The shadow cast by a tier onto the one below it: a soft band under its hanging edge.
Field cast_shadow(const Tier& tier) {
    Field shadow(width * samples, height * samples);
    for (int x = 0; x < shadow.width; ++x) {
        // The position across the casting tier, as tier_edge_y expects it. Columns beyond its
        // corners get no shadow.
        const float u = (static_cast<float>(x) / samples - (middle - tier.half_width)) / (2 * tier.half_width);
        if (u < 0 || u > 1) {
            continue;
        }
        const float edge = tier_edge_y(tier, u);
        for (int y = 0; y < shadow.height; ++y) {
            const float below = static_cast<float>(y) / samples - edge;
            // The band begins two pixels above the edge, under the tier that is painted over it
            // later, and fades to nothing seven pixels below. Halfway, at 3.5, the shadow is 0.5,
            // which darkens the boughs by 0.3.
            if (below > -2 && below < 7) {
                shadow.at(x, y) = 1 - smoothstep(0.0f, 7.0f, below);
            }
        }
    }
    return shadow;
}

// Light on a sphere lit from the upper left, with its highlight near 1.
Field sphere_light(Point centre, float radius) {
    Field light(width * samples, height * samples);
    for (int y = 0; y < light.height; ++y) {
        for (int x = 0; x < light.width; ++x) {
            const float dx = (static_cast<float>(x) / samples - centre.x) / radius;
            const float dy = (static_cast<float>(y) / samples - centre.y) / radius;
            const float r2 = dx * dx + dy * dy;
            // Samples outside the disc keep 0, and the square root below never gets a negative
            // number.
            if (r2 > 1) {
                continue;
            }
            const float dz = std::sqrt(1 - r2);
            // The surface normal against a light direction of nearly unit length; y grows
            // downward, so negative is up. The centre of the ball has dz = 1 and gets 0.15 + 0.85
            // * 0.62, about 0.68.
            const float facing = -0.5f * dx - 0.6f * dy + 0.62f * dz;
            light.at(x, y) = std::clamp(0.15f + 0.85f * facing, 0.0f, 1.0f);
        }
    }
    return light;
}

// Position and radius are in pixels; colour is an index into Materials::bauble.
struct Bauble {
    float x, y, radius;
    int colour;  // 0 red, 1 blue, 2 cyan, 3 gold
};

// Handles given out by add_material, to be used with the canvas they were added to. light[0] is
// also the colour of glints.
struct Materials {
    int boughs, trunk, star, tinsel, snow, bauble[4], light[5];
};

// Each ramp is listed from its darkest shade to its brightest, since paint picks an entry by
// light. Repeating an entry gives that colour a larger share of the range.
Materials add_materials(MaterialCanvas& canvas) {
    Materials m{};
    m.boughs = add_material(canvas, {111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100, 99, 98, 97, 94});
    m.trunk = add_material(canvas, index_range(223, 210));
    m.star = add_material(canvas, {79, 78, 77, 14, 69, 68, 67, 66, 65, 64, 15});
    m.tinsel = add_material(canvas, {79, 78, 77, 14, 69, 67, 65, 64});
    m.snow = add_material(canvas, {11, 15, 15});
    m.bauble[0] = add_material(canvas, {4, 4, 12, 12, 15});
    m.bauble[1] = add_material(canvas, {31, 9, 9, 9, 15});
    m.bauble[2] = add_material(canvas, {2, 119, 119, 11, 15});
    m.bauble[3] = add_material(canvas, {79, 77, 14, 69, 66, 15});
    const uint8_t lights[5] = {15, 12, 14, 11, 9};
    for (int i = 0; i < 5; ++i) {
        m.light[i] = add_material(canvas, {lights[i]});
    }
    return m;
}

void draw_star(MaterialCanvas& canvas, const Materials& m) {
    const Point centre{middle, 12.0f};
    const float outer = 11.5f, inner = 4.8f;
    for (int p = 0; p < 5; ++p) {
        // The first point is straight up, as y grows downward; the others follow 72 degrees apart.
        const float tip = -pi / 2 + static_cast<float>(p) * 2 * pi / 5;
        for (int half = 0; half < 2; ++half) {
            // The notch beside the tip, 36 degrees away on the inner radius; neighbouring points
            // share it.
            const float side = tip + (half == 0 ? -1.0f : 1.0f) * pi / 5;
            Field facet(width * samples, height * samples);
            fill_polygon(facet, {at(centre.x, centre.y),
                                 at(centre.x + outer * std::cos(tip), centre.y + outer * std::sin(tip)),
                                 at(centre.x + inner * std::cos(side), centre.y + inner * std::sin(side))});
            // Each half of a point slopes away from its ridge toward its side; light comes from
            // the upper left.
            const float facing = tip + (half == 0 ? -1.0f : 1.0f) * pi / 2;
            // -2.36 is about -135 degrees, the upper left, and the result stays between 0.2 and 1.
            // On the top point the left half faces 45 degrees away from the light and gets about
            // 0.88, the right half 135 degrees away and gets about 0.32.
            const float lit = 0.6f + 0.4f * std::cos(facing - (-2.36f));
            paint(canvas, facet, m.star, lit);
        }
    }
    Field glints(width * samples, height * samples);
    fill_sparkle(glints, at(centre.x - 16, centre.y - 5), 4.5f * samples, 0.22f);
    fill_sparkle(glints, at(centre.x + 15, centre.y + 2), 3.5f * samples, 0.25f);
    paint(canvas, glints, m.light[0], 1.0f);
}

void draw_tinsel(MaterialCanvas& canvas, const Materials& m, const Tier& tier, float from, float to) {
    // A sagging strand across the tier from height from (left) to height to (right).
    std::vector<Point> points;
    // The same fraction sets both the height and the half-width of an end, so it follows the slope
    // of the side; 0.95 holds it just inside. On the top tier, from = 0.55 starts the strand near
    // (69, 31).
    const float y0 = tier.apex + (tier.bottom - tier.apex) * from;
    const float y1 = tier.apex + (tier.bottom - tier.apex) * to;
    const float left = middle - tier.half_width * from * 0.95f;
    const float right = middle + tier.half_width * to * 0.95f;
    for (int i = 0; i <= 40; ++i) {
        const float u = static_cast<float>(i) / 40;
        points.push_back(at(left + (right - left) * u, y0 + (y1 - y0) * u + 5.0f * std::sin(pi * u)));
    }
    Field strand(width * samples, height * samples);
    stroke(strand, points, 2.2f * samples);
    // The phase depends on both x and y, so the bands slant; along a row they repeat about every
    // 3.3 pixels.
    Field light(strand.width, strand.height);
    for (int y = 0; y < light.height; ++y) {
        for (int x = 0; x < light.width; ++x) {
            // Twisted: bright and dark bands along the strand.
            light.at(x, y) = 0.5f + 0.5f * std::sin((static_cast<float>(x) / samples) * 1.9f +
                                                    (static_cast<float>(y) / samples) * 0.9f);
        }
    }
    paint(canvas, strand, m.tinsel, light);
}

// Little bulbs, each two pixels square on the pixel grid with a white glint at its upper left,
// placed by hand where no upper tier, tinsel or bauble hides them.
void draw_lights(MaterialCanvas& canvas, const Materials& m) {
    // Upper left corners in whole pixels, so that each bulb fills its pixels completely and does
    // not blur into its neighbours.
    const Point bulbs[] = {{84, 27}, {66, 41}, {95, 41}, {58, 56}, {72, 53}, {76, 62}, {92, 61}, {54, 73},
                           {78, 75}, {100, 80}, {80, 87}, {106, 70}, {44, 97}, {68, 97}, {92, 99}, {118, 98}};
    int colour = 1;
    for (const Point bulb : bulbs) {
        Field body(width * samples, height * samples), glint(body.width, body.height);
        fill_polygon(body, {at(bulb.x, bulb.y), at(bulb.x + 2, bulb.y), at(bulb.x + 2, bulb.y + 2), at(bulb.x, bulb.y + 2)});
        fill_polygon(glint, {at(bulb.x, bulb.y), at(bulb.x + 1, bulb.y), at(bulb.x + 1, bulb.y + 1), at(bulb.x, bulb.y + 1)});
        paint(canvas, body, m.light[colour], 1.0f);
        paint(canvas, glint, m.light[0], 1.0f);
        // Runs 1, 2, 3, 4 and back to 1, passing over 0, which is kept for the glints.
        colour = colour % 4 + 1;
    }
}

void draw_bauble(MaterialCanvas& canvas, const Materials& m, const Bauble& b) {
    Field cap(width * samples, height * samples);
    // The cap reaches half a pixel into the ball, which is painted afterwards and hides the
    // overlap.
    fill_polygon(cap, {at(b.x - 1, b.y - b.radius - 1.5f), at(b.x + 1, b.y - b.radius - 1.5f),
                       at(b.x + 1, b.y - b.radius + 0.5f), at(b.x - 1, b.y - b.radius + 0.5f)});
    paint(canvas, cap, m.tinsel, 0.6f);
    Field ball(width * samples, height * samples);
    fill_disc(ball, at(b.x, b.y), b.radius * samples);
    paint(canvas, ball, m.bauble[b.colour], sphere_light({b.x, b.y}, b.radius));
}

void draw_trunk_and_ground(MaterialCanvas& canvas, const Materials& m) {
    Field trunk(width * samples, height * samples);
    // Both ends run on out of sight: the boughs, painted later, cover the top, and the snow below
    // covers the foot.
    fill_polygon(trunk, {at(72, 100), at(88, 100), at(89, 119), at(71, 119)});
    Field bark(trunk.width, trunk.height);
    for (int y = 0; y < bark.height; ++y) {
        for (int x = 0; x < bark.width; ++x) {
            const float u = (static_cast<float>(x) / samples - 71) / 18;
            const float streak = 0.12f * std::sin(static_cast<float>(x) / samples * 2.7f + std::sin(static_cast<float>(y) / samples * 0.5f));
            bark.at(x, y) = 0.9f - 0.8f * u + streak;
        }
    }
    paint(canvas, trunk, m.trunk, bark);
    // A drift of three mounds, cut flat at the ground so its ends stay round; its bottom edge is
    // the last drawn row.
    const float ground = 125.0f;
    Field snow(width * samples, height * samples);
    fill_ellipse(snow, at(middle, 123), 54 * samples, 7.0f * samples);
    fill_ellipse(snow, at(middle - 36, 123), 24 * samples, 4.8f * samples);
    fill_ellipse(snow, at(middle + 34, 123), 26 * samples, 4.4f * samples);
    // Clears sample rows 500 to 519, which are pixel rows 125 to 129. This has to come before
    // bevel_light, so that the relief follows the cut edge.
    for (int y = static_cast<int>(ground) * samples; y < snow.height; ++y) {
        for (int x = 0; x < snow.width; ++x) {
            snow.at(x, y) = 0;
        }
    }
    const Field relief = bevel_light(snow, 3.0f * samples);
    Field drift(snow.width, snow.height);
    for (int y = 0; y < drift.height; ++y) {
        for (int x = 0; x < drift.width; ++x) {
            const float py = static_cast<float>(y) / samples;
            // Darkens the drift toward the ground: where the relief is 0.5 the light is 0.95 down
            // to row 122 and 0.35 from row 124.5.
            drift.at(x, y) = relief.at(x, y) + 0.45f - 0.6f * smoothstep(122.0f, 124.5f, py);
        }
    }
    paint(canvas, snow, m.snow, drift);
}

// A gift box seen from the front, a little from above: front face, lid, and a ribbon cross.
void draw_gift(MaterialCanvas& canvas, int box, int ribbon, float left, float right, float top, float bottom) {
    Field front(width * samples, height * samples), lid(front.width, front.height);
    fill_polygon(front, {at(left, top), at(right, top), at(right, bottom), at(left, bottom)});
    fill_polygon(lid, {at(left - 1, top - 3), at(right + 1, top - 3), at(right + 1, top), at(left - 1, top)});
    Field shade(front.width, front.height);
    for (int y = 0; y < shade.height; ++y) {
        for (int x = 0; x < shade.width; ++x) {
            shade.at(x, y) = 0.75f - 0.5f * (static_cast<float>(x) / samples - left) / (right - left);
        }
    }
    paint(canvas, front, box, shade);
    // A flat 0.8 is brighter than the front, which falls from 0.75 at the left to 0.25 at the
    // right, so the lid stands out.
    paint(canvas, lid, box, 0.8f);
    const float centre = (left + right) / 2;
    // Both bands and the two loops of the bow share one field, so they are painted as a single
    // ribbon without seams where they cross.
    Field band(front.width, front.height);
    fill_polygon(band, {at(centre - 1.2f, top - 3), at(centre + 1.2f, top - 3), at(centre + 1.2f, bottom),
                        at(centre - 1.2f, bottom)});
    fill_polygon(band, {at(left, top + (bottom - top) * 0.45f), at(right, top + (bottom - top) * 0.45f),
                        at(right, top + (bottom - top) * 0.45f + 2.2f), at(left, top + (bottom - top) * 0.45f + 2.2f)});
    stroke(band, {at(centre, top - 3), at(centre - 4, top - 6.5f), at(centre - 4.5f, top - 3.5f), at(centre, top - 3)},
           1.3f * samples);
    stroke(band, {at(centre, top - 3), at(centre + 4, top - 6.5f), at(centre + 4.5f, top - 3.5f), at(centre, top - 3)},
           1.3f * samples);
    paint(canvas, band, ribbon, shade);
}

}  // namespace

IndexedImage draw_tree() {
    MaterialCanvas canvas = make_canvas(width, height, samples);
    const Materials m = add_materials(canvas);
    // The fixed seed gives the same needles on each run. One generator serves all the tiers in
    // turn, from the bottom up, so changing the number of needles on one tier also moves those on
    // the tiers above it.
    std::mt19937 random(1993);  // the needles' strokes
    draw_trunk_and_ground(canvas, m);

    // Indexed like tiers, as is the tinsel below, whose pairs are the heights of the left and
    // right ends as fractions of the tier.
    const std::vector<Bauble> baubles[4] = {
        {{73, 40, 2.6f, 0}, {88, 36, 2.4f, 2}},
        {{60, 62, 3.0f, 1}, {83, 58, 2.8f, 0}, {101, 63, 3.0f, 3}},
        {{44, 85, 3.2f, 2}, {66, 81, 3.0f, 3}, {92, 86, 3.2f, 0}, {116, 84, 3.2f, 1}},
        {{33, 106, 3.4f, 0}, {56, 102, 3.2f, 1}, {80, 107, 3.4f, 2}, {104, 103, 3.2f, 3}, {127, 106, 3.4f, 0}},
    };
    const float tinsel[4][2] = {{0.55f, 0.78f}, {0.45f, 0.72f}, {0.42f, 0.7f}, {0.45f, 0.68f}};
    // From the bottom up, so that each tier overlaps the top of the one below, together with
    // whatever hangs there.
    for (int t = 3; t >= 0; --t) {
        // The top tier has nothing above it and gets an empty field.
        const Field shadow = t > 0 ? cast_shadow(tiers[t - 1]) : Field(width * samples, height * samples);
        paint(canvas, tier_shape(tiers[t]), m.boughs, tier_light(tiers[t], shadow, random));
        draw_tinsel(canvas, m, tiers[t], tinsel[t][0], tinsel[t][1]);
        for (const Bauble& b : baubles[t]) {
            draw_bauble(canvas, m, b);
        }
    }
    draw_lights(canvas, m);
    // The gifts come after the boughs and the snow, so they stand in front of both.
    draw_gift(canvas, m.bauble[0], m.tinsel, 50, 66, 110, 122);
    draw_gift(canvas, m.bauble[2], m.bauble[0], 93, 109, 111, 122);
    // Last, so that the star hides the apex of the top tier.
    draw_star(canvas, m);
    return resolve(canvas);
}
