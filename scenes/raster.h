// Raster waits and direct CRTC control used by the scenes.
#pragma once
#include <cstdint>

// Split line 200 gives line compare 400, which the 400-scan-line display never reaches.
constexpr int16_t no_split = 200;

// The window's y that keeps the last row of the 400-row virtual screen just above the split line,
// so that what lies there rides on top of the split region.
inline int16_t window_y_above_split(int16_t line) { return static_cast<int16_t>(400 - line); }

void wait_hblank();
void wait_vretrace();
void wait_after_vretrace();
void set_split_line(int16_t line);  // pixel rows 0-200
void set_start_address(int16_t x, int16_t y);
