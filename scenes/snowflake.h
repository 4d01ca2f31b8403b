// One snowflake of the snow scene: three pixels that fall, wobble, drift and settle into piles.
// fill_wobble_table() must have run before a flake moves.
#pragma once
#include <cstdint>

struct Snowflake {
    int16_t x;          // left column before the wobble, 0-279
    int16_t y;          // sixteenths of a landscape row; negative is above the landscape, not drawn
    int16_t speed;      // 1-15: y grows by speed + 1 per pass, drawn in colour 31 - speed
    int16_t phase;      // wobble phase 0-37 (38 for one pass at the turn)
    int16_t direction;  // +1 or -1: where the phase goes
};

// Row offsets of a flake's pixels by phase; entry 40 serves the third pixel at phase 38.
constexpr int wobble_table_size = 41;
extern int16_t wobble_table[wobble_table_size];
void fill_wobble_table();

// A new flake somewhere up to 160 rows above the landscape, from four draws in this order.
void start_flake(Snowflake* flake);

// The wobble, the fall and the drift of one pass.
void move_flake(Snowflake* flake);

// One pass of one flake against the landscape: settle or erase, move, draw, and wait
// three scan lines (four for a flake still above the landscape). Draws with vga_plot into the active
// page, whose rows 0-159 of columns 0-319 must match the landscape: an erase restores the
// landscape's pixel, never what video memory holds, and settled snow goes into both.
void flake_pass(Snowflake* flake, uint8_t* landscape);
