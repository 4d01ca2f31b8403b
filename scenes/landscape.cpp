/*
 * Fills each column from a sine-shaped surface down to the last shown row.
 */
#include "scenes/landscape.h"

#include <cmath>
#include <numbers>

namespace {
constexpr uint8_t surface_colour = 16;  // the lightest grey; the ground darkens every two rows
}

void draw_ground(uint8_t* landscape) {
    for (int x = 0; x < landscape_width; ++x) {
        // Row 128 at x = 0, 159 in the middle: at least one ground row, shades 16 to 31.
        const int top = static_cast<int>(std::sin(x * std::numbers::pi / 319.0f) * 32.0f + 128.0f);
        for (int r = top; r < landscape_shown_rows; ++r) {
            landscape[r * landscape_width + x] = static_cast<uint8_t>(surface_colour + (r - top) / 2);
        }
    }
}
