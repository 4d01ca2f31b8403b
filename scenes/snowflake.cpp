/*
 * Moves flakes over the landscape in a cycle of testing, erasing, moving and drawing. A flake's
 * pixels are worked out from x, y and phase rather than stored, so has_landed and erase must run
 * before move_flake changes those fields, and draw after it. The limits fit together: 279 + 38 + 2
 * is column 319, the last one of the landscape.
 */
#include "scenes/snowflake.h"

#include <cmath>
#include <numbers>

#include "driver/random.h"
#include "scenes/landscape.h"
#include "scenes/raster.h"
#include "vga/vga.h"

int16_t wobble_table[wobble_table_size];

namespace {

constexpr int16_t columns = 280;
constexpr int16_t phases = 38;
constexpr int16_t turning_phase = 37;
constexpr int16_t drifting_phase = 30;
constexpr uint8_t snow_colour = 16;
constexpr int pixels_per_flake = 3;

// y grows by at most 16 a pass, one row, and a flake lands once y / 16 is 160, so with a wobble of
// up to 3 the rows end at 163, inside the landscape's 200.
int16_t pixel_row(const Snowflake& flake, int k) {
    return static_cast<int16_t>(flake.y / 16 + wobble_table[flake.phase + k]);
}

int16_t pixel_column(const Snowflake& flake, int k) {
    return static_cast<int16_t>(flake.x + flake.phase + k);
}

int landscape_index(int row, int column) { return row * landscape_width + column; }

// The snow goes one row above each of the flake's pixels, where later flakes will land on it.
// Snow above the landscape's top row has nowhere to go and is dropped.
void settle(const Snowflake& flake, uint8_t* landscape) {
    for (int k = 0; k < pixels_per_flake; ++k) {
        const int16_t row = static_cast<int16_t>(pixel_row(flake, k) - 1);
        if (row < 0) {
            continue;
        }
        const int16_t column = pixel_column(flake, k);
        landscape[landscape_index(row, column)] = snow_colour;
        vga_plot(column, row, snow_colour);
    }
}

void erase(const Snowflake& flake, const uint8_t* landscape) {
    for (int k = 0; k < pixels_per_flake; ++k) {
        const int16_t row = pixel_row(flake, k);
        const int16_t column = pixel_column(flake, k);
        vga_plot(column, row, landscape[landscape_index(row, column)]);
    }
}

// The middle pixel alone meets the ground or snow, at the flake's place before this pass moves it;
// the row test stops flakes that meet neither.
bool has_landed(const Snowflake& flake, const uint8_t* landscape) {
    const int16_t r = static_cast<int16_t>(flake.y / 16);
    return landscape[landscape_index(pixel_row(flake, 1), pixel_column(flake, 1))] != 0 ||
           r >= landscape_shown_rows;
}

void draw(const Snowflake& flake) {
    // Fast flakes are the lightest: speed 15 gives 16, speed 1 gives 30.
    const int16_t colour = static_cast<int16_t>(31 - flake.speed);
    for (int k = 0; k < pixels_per_flake; ++k) {
        vga_plot(pixel_column(flake, k), pixel_row(flake, k), colour);
    }
}

}  // namespace

void fill_wobble_table() {
    for (int i = 0; i < wobble_table_size; ++i) {
        // Truncation leaves 0 to 3: entry 19 is just under 4 before the cast, and entry 40 is
        // about -0.32, which becomes 0.
        wobble_table[i] = static_cast<int16_t>(std::sin(i * std::numbers::pi / 39.0f) * 4.0f);
    }
}

void start_flake(Snowflake* flake) {
    flake->x = random_below(columns);
    flake->y = static_cast<int16_t>(-random_below(2560));
    flake->speed = static_cast<int16_t>(random_below(15) + 1);
    flake->phase = random_below(phases);
    flake->direction = 1;
}

void move_flake(Snowflake* flake) {
    // The added 1 keeps the phase moving where the table holds 0; on the way up, phase 19 jumps by
    // 4 to 23.
    flake->phase = static_cast<int16_t>(flake->phase + flake->direction * (wobble_table[flake->phase] + 1));
    if (flake->phase >= turning_phase) {
        flake->direction = -1;
    } else if (flake->phase <= 0) {
        flake->direction = 1;
    }
    flake->y = static_cast<int16_t>(flake->y + flake->speed + 1);
    if (flake->phase >= drifting_phase) {
        flake->x = static_cast<int16_t>(flake->x + 1);
        if (flake->x >= columns) {
            flake->x = static_cast<int16_t>(flake->x - columns);
        }
    }
}

void flake_pass(Snowflake* flake, uint8_t* landscape) {
    if (flake->y < 0) {
        wait_hblank();
    } else if (has_landed(*flake, landscape)) {
        settle(*flake, landscape);
        // The flake starts again at the top with its old speed.
        flake->x = random_below(columns);
        flake->y = 0;
        flake->phase = random_below(phases);
        flake->direction = 1;
    } else {
        erase(*flake, landscape);
    }
    move_flake(flake);
    if (flake->y >= 0) {
        draw(*flake);
    }
    wait_hblank();
    wait_hblank();
    wait_hblank();
}
