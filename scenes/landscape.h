// The snow scene's record of the ground and the settled snow: 320 columns by 200 rows, 0 is air.
#pragma once
#include <cstdint>

constexpr int landscape_width = 320;
constexpr int landscape_rows = 200;
constexpr int landscape_shown_rows = 160;  // rows 0-159 are also on the virtual screen
constexpr int landscape_bytes = landscape_width * landscape_rows;

// The valley floor in the grey ramp, into a landscape that is all air. Only rows 0-159 get ground;
// rows 160-199 stay air for the flakes that reach the bottom and settle there.
void draw_ground(uint8_t* landscape);
