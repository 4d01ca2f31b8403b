// The three palettes built into the show, and the two palette buffers the scenes share.
#include "assets/palette.h"

#include <iterator>

namespace {

// Entries 0 and 1 black, 2 to 63 a ramp from deep blue to cyan, the rest white.
constexpr Palette make_logo_palette() {
    // Starts all zero, since a constexpr function could not leave levels undefined.
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        // The ramp keeps red at 0 and blue at 63 while green equals the entry number: entry 2 is
        // (0, 2, 63), entry 32 is (0, 32, 63) and entry 63 is (0, 63, 63). Index 63 is also the
        // highest 6-bit level, so the number needs no scaling, and entry 64 only has to raise red
        // to reach white.
        const bool ramp = i >= 2 && i <= 63;
        palette.bytes[3 * i] = i < 2 ? 0 : ramp ? 0 : 63;
        palette.bytes[3 * i + 1] = i < 2 ? 0 : ramp ? static_cast<uint8_t>(i) : 63;
        palette.bytes[3 * i + 2] = i < 2 ? 0 : 63;
    }
    return palette;
}

// A palette entry whose colour is given outright, in 6-bit levels. The list must rise strictly by
// index, because the distance between neighbours is a divisor.
struct Anchor {
    int index;
    uint8_t red, green, blue;
};

// Dark violet and blue shades, rising through these fixed entries so that the presents picture
// can shade smoothly along them.
constexpr Anchor presents_anchors[] = {
    {2, 0, 0, 1}, {100, 8, 0, 43}, {150, 9, 0, 50}, {200, 27, 2, 59}, {234, 52, 5, 62}};

// The level at step of steps on a straight line, rounded to the nearest. Doubling both sides lets
// half a unit be added in integers: from 0 to 8 in 98 steps, step 10 gives (160 + 98) / 196 = 1,
// where plain division would give 0. The rounding relies on from not exceeding to, as division
// truncates towards zero: 8 to 0 in 4 steps would end at 1.
constexpr uint8_t between(uint8_t from, uint8_t to, int step, int steps) {
    return static_cast<uint8_t>(from + ((to - from) * step * 2 + steps) / (steps * 2));
}

constexpr Palette make_presents_palette() {
    Palette palette{};
    // White begins right after the last anchor, 234, so the two loops write separate entries.
    // Entries 0 and 1 are written by neither and stay black.
    for (int i = 235; i < 256; ++i) {
        palette.bytes[3 * i] = palette.bytes[3 * i + 1] = palette.bytes[3 * i + 2] = 63;
    }
    // Takes the anchors in neighbouring pairs: five anchors make four stretches, of 98, 50, 50 and
    // 34 steps.
    for (int a = 0; a + 1 < static_cast<int>(std::size(presents_anchors)); ++a) {
        const Anchor& from = presents_anchors[a];
        const Anchor& to = presents_anchors[a + 1];
        const int steps = to.index - from.index;
        // Both ends are included, which the last anchor needs to be written at all. An inner
        // anchor such as entry 100 is written twice, with the same colour, since step 0 gives from
        // and the last step gives to exactly.
        for (int step = 0; step <= steps; ++step) {
            const int i = from.index + step;
            // Entry 125 is step 25 of 50 between entries 100 and 150: red 8 + (50 + 50) / 100 = 9,
            // green 0, blue 43 + (350 + 50) / 100 = 47.
            palette.bytes[3 * i] = between(from.red, to.red, step, steps);
            palette.bytes[3 * i + 1] = between(from.green, to.green, step, steps);
            palette.bytes[3 * i + 2] = between(from.blue, to.blue, step, steps);
        }
    }
    return palette;
}

}  // namespace

// The 16 text colours, then falling ramps of grey, red, light red, orange, yellow, yellow-green,
// light green, green, cyan, sky blue, light blue, blue, violet and magenta, a skin-to-brown ramp,
// eight black entries, a hue circle at reduced brightness and white.
const Palette general_palette = {{
    0, 0, 0, 0, 0, 42, 0, 42, 0, 0, 42, 42, 42, 0, 0, 42, 0, 42, 42, 21, 0, 42, 42, 42,  // 0
    21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63,
    59, 59, 59, 55, 55, 55, 52, 52, 52, 48, 48, 48, 45, 45, 45, 42, 42, 42, 38, 38, 38, 35, 35, 35,  // 16
    31, 31, 31, 28, 28, 28, 25, 25, 25, 21, 21, 21, 18, 18, 18, 14, 14, 14, 11, 11, 11, 8, 8, 8,
    63, 0, 0, 59, 0, 0, 56, 0, 0, 53, 0, 0, 50, 0, 0, 47, 0, 0, 44, 0, 0, 41, 0, 0,  // 32
    38, 0, 0, 34, 0, 0, 31, 0, 0, 28, 0, 0, 25, 0, 0, 22, 0, 0, 19, 0, 0, 16, 0, 0,
    63, 54, 54, 63, 46, 46, 63, 39, 39, 63, 31, 31, 63, 23, 23, 63, 16, 16, 63, 8, 8, 63, 0, 0,  // 48
    63, 42, 23, 63, 38, 16, 63, 34, 8, 63, 30, 0, 57, 27, 0, 51, 24, 0, 45, 21, 0, 39, 19, 0,
    63, 63, 54, 63, 63, 46, 63, 63, 39, 63, 63, 31, 63, 62, 23, 63, 61, 16, 63, 61, 8, 63, 61, 0,  // 64
    57, 54, 0, 51, 49, 0, 45, 43, 0, 39, 39, 0, 33, 33, 0, 28, 27, 0, 22, 21, 0, 16, 16, 0,
    52, 63, 23, 49, 63, 16, 45, 63, 8, 40, 63, 0, 36, 57, 0, 32, 51, 0, 29, 45, 0, 24, 39, 0,  // 80
    54, 63, 54, 47, 63, 46, 39, 63, 39, 32, 63, 31, 24, 63, 23, 16, 63, 16, 8, 63, 8, 0, 63, 0,
    0, 63, 0, 0, 59, 0, 0, 56, 0, 0, 53, 0, 1, 50, 0, 1, 47, 0, 1, 44, 0, 1, 41, 0,  // 96
    1, 38, 0, 1, 34, 0, 1, 31, 0, 1, 28, 0, 1, 25, 0, 1, 22, 0, 1, 19, 0, 1, 16, 0,
    54, 63, 63, 46, 63, 63, 39, 63, 63, 31, 63, 62, 23, 63, 63, 16, 63, 63, 8, 63, 63, 0, 63, 63,  // 112
    0, 57, 57, 0, 51, 51, 0, 45, 45, 0, 39, 39, 0, 33, 33, 0, 28, 28, 0, 22, 22, 0, 16, 16,
    23, 47, 63, 16, 44, 63, 8, 42, 63, 0, 39, 63, 0, 35, 57, 0, 31, 51, 0, 27, 45, 0, 23, 39,  // 128
    54, 54, 63, 46, 47, 63, 39, 39, 63, 31, 32, 63, 23, 24, 63, 16, 16, 63, 8, 9, 63, 0, 1, 63,
    0, 0, 63, 0, 0, 59, 0, 0, 56, 0, 0, 53, 0, 0, 50, 0, 0, 47, 0, 0, 44, 0, 0, 41,  // 144
    0, 0, 38, 0, 0, 34, 0, 0, 31, 0, 0, 28, 0, 0, 25, 0, 0, 22, 0, 0, 19, 0, 0, 16,
    60, 54, 63, 57, 46, 63, 54, 39, 63, 52, 31, 63, 50, 23, 63, 47, 16, 63, 45, 8, 63, 42, 0, 63,  // 160
    38, 0, 57, 32, 0, 51, 29, 0, 45, 24, 0, 39, 20, 0, 33, 17, 0, 28, 13, 0, 22, 10, 0, 16,
    63, 54, 63, 63, 46, 63, 63, 39, 63, 63, 31, 63, 63, 23, 63, 63, 16, 63, 63, 8, 63, 63, 0, 63,  // 176
    56, 0, 57, 50, 0, 51, 45, 0, 45, 39, 0, 39, 33, 0, 33, 27, 0, 28, 22, 0, 22, 16, 0, 16,
    63, 58, 55, 63, 56, 52, 63, 54, 49, 63, 53, 47, 63, 51, 44, 63, 49, 41, 63, 47, 39, 63, 46, 36,  // 192
    63, 44, 32, 63, 41, 28, 63, 39, 24, 60, 37, 23, 58, 35, 22, 55, 34, 21, 52, 32, 20, 50, 31, 19,
    47, 30, 18, 45, 28, 17, 42, 26, 16, 40, 25, 15, 39, 24, 14, 36, 23, 13, 34, 22, 12, 32, 20, 11,  // 208
    29, 19, 10, 27, 18, 9, 23, 16, 8, 21, 15, 7, 18, 14, 6, 16, 12, 6, 14, 11, 5, 10, 8, 3,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 224
    49, 10, 10, 49, 19, 10, 49, 29, 10, 49, 39, 10, 49, 49, 10, 39, 49, 10, 29, 49, 10, 19, 49, 10,
    10, 49, 12, 10, 49, 23, 10, 49, 34, 10, 49, 45, 10, 42, 49, 10, 31, 49, 10, 20, 49, 11, 10, 49,  // 240
    22, 10, 49, 33, 10, 49, 44, 10, 49, 49, 10, 43, 49, 10, 32, 49, 10, 21, 49, 10, 10, 63, 63, 63
}};

// Both builders are constant expressions, so these palettes are filled before any dynamic
// initialiser runs. The extern declarations in the header give them external linkage, which a
// const at namespace scope would otherwise lack.
const Palette logo_palette = make_logo_palette();
const Palette presents_palette = make_presents_palette();

// Unlike the palettes above, these are writable, and they are black until something fills them.
Palette saved_palette{};
Palette work_palette{};
