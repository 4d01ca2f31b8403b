#include "tools/art/generator/box_drawing.h"

#include <array>

namespace {

enum Line { none, single, twin };

// Arms in clockwise order, so that (d + 2) % 4 is the opposite arm and (d ± 1) % 4 cross it.
enum Direction { up, right, down, left };
constexpr int step_x[4] = {0, 1, 0, -1}, step_y[4] = {-1, 0, 1, 0};

struct BoxCharacter {
    char32_t character;
    std::array<Line, 4> arms;  // up, right, down, left
};

constexpr BoxCharacter box_characters[] = {
    {0x2500, {none, single, none, single}}, {0x2502, {single, none, single, none}},
    {0x250C, {none, single, single, none}}, {0x2510, {none, none, single, single}},
    {0x2514, {single, single, none, none}}, {0x2518, {single, none, none, single}},
    {0x251C, {single, single, single, none}}, {0x2524, {single, none, single, single}},
    {0x252C, {none, single, single, single}}, {0x2534, {single, single, none, single}},
    {0x253C, {single, single, single, single}}, {0x2550, {none, twin, none, twin}},
    {0x2551, {twin, none, twin, none}},     {0x2552, {none, twin, single, none}},
    {0x2553, {none, single, twin, none}},   {0x2554, {none, twin, twin, none}},
    {0x2555, {none, none, single, twin}},   {0x2556, {none, none, twin, single}},
    {0x2557, {none, none, twin, twin}},     {0x2558, {single, twin, none, none}},
    {0x2559, {twin, single, none, none}},   {0x255A, {twin, twin, none, none}},
    {0x255B, {single, none, none, twin}},   {0x255C, {twin, none, none, single}},
    {0x255D, {twin, none, none, twin}},     {0x255E, {single, twin, single, none}},
    {0x255F, {twin, single, twin, none}},   {0x2560, {twin, twin, twin, none}},
    {0x2561, {single, none, single, twin}}, {0x2562, {twin, none, twin, single}},
    {0x2563, {twin, none, twin, twin}},     {0x2564, {none, twin, single, twin}},
    {0x2565, {none, single, twin, single}}, {0x2566, {none, twin, twin, twin}},
    {0x2567, {single, twin, none, twin}},   {0x2568, {twin, single, none, single}},
    {0x2569, {twin, twin, none, twin}},     {0x256A, {single, twin, single, twin}},
    {0x256B, {twin, single, twin, single}}, {0x256C, {twin, twin, twin, twin}},
};

// One straight line of an arm: from `reach` dots past the centre (negative: short of it) out to
// the cell's edge, shifted one dot toward the arm `side` when it is one of a double line's two.
void draw_line(TextGlyph& glyph, int direction, int side, int reach) {
    int x = box_centre_column - step_x[direction] * reach;
    int y = box_centre_row - step_y[direction] * reach;
    if (side >= 0) {
        x += step_x[side];
        y += step_y[side];
    }
    for (; x >= 0 && x < text_glyph_width && y >= 0 && y < text_glyph_height;
         x += step_x[direction], y += step_y[direction]) {
        set_dot(glyph, x, y);
    }
}

TextGlyph draw_lines(const std::array<Line, 4>& arms) {
    TextGlyph glyph{};
    for (int d = up; d <= left; ++d) {
        const int crossing[2] = {(d + 1) % 4, (d + 3) % 4};
        if (arms[d] == single) {
            // Straight through when the opposite arm goes on; otherwise the line stops at a
            // crossing single line, at the nearer of a crossing double line's two when both
            // crossing arms are double (a T), and at the farther one at a corner.
            const Line a = arms[crossing[0]], b = arms[crossing[1]];
            const int reach = arms[(d + 2) % 4] != none ? 0 : a == twin && b == twin ? -1 : a == twin || b == twin ? 1 : 0;
            draw_line(glyph, d, -1, reach);
        } else if (arms[d] == twin) {
            // Each of the two lines meets the crossing arm on its own side: the outer line of a
            // double arm there, a single line, or, with no arm there, the outer line of a double
            // arm on the far side, which it turns into.
            for (int side : crossing) {
                const Line near = arms[side], far = arms[(side + 2) % 4];
                const int reach = near == twin ? -1 : near == single ? 0 : far == twin ? 1 : 0;
                draw_line(glyph, d, side, reach);
            }
        }
    }
    return glyph;
}

// Draws the dots for which inked(x, y) holds.
template <typename Pattern>
TextGlyph fill(Pattern inked) {
    TextGlyph glyph{};
    for (int y = 0; y < text_glyph_height; ++y) {
        for (int x = 0; x < text_glyph_width; ++x) {
            if (inked(x, y)) set_dot(glyph, x, y);
        }
    }
    return glyph;
}

// One dot in four, the rows staggered by two so that no column lines up.
bool light_shade(int x, int y) { return (x + 2 * (y % 2)) % 4 == 0; }

}  // namespace

std::optional<TextGlyph> draw_box_character(char32_t character) {
    for (const BoxCharacter& box : box_characters) {
        if (box.character == character) return draw_lines(box.arms);
    }
    constexpr int half_width = text_glyph_width / 2, half_height = text_glyph_height / 2;
    switch (character) {
    case 0x2580: return fill([](int, int y) { return y < half_height; });   // ▀
    case 0x2584: return fill([](int, int y) { return y >= half_height; });  // ▄
    case 0x2588: return fill([](int, int) { return true; });                // █
    case 0x258C: return fill([](int x, int) { return x < half_width; });    // ▌
    case 0x2590: return fill([](int x, int) { return x >= half_width; });   // ▐
    case 0x2591: return fill(light_shade);                                  // ░
    case 0x2592: return fill([](int x, int y) { return (x + y) % 2 == 0; });            // ▒
    case 0x2593: return fill([](int x, int y) { return !light_shade(x + 2, y); });      // ▓
    default: return std::nullopt;
    }
}
