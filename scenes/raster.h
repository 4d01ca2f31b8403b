// Raster waits and direct CRTC control used by the scenes.
#pragma once
#include <cstdint>

void wait_hblank();
void wait_vretrace();
void wait_after_vretrace();
void set_split_line(int16_t line);  // pixel rows 0-200; 200 is no split
void set_start_address(int16_t x, int16_t y);
