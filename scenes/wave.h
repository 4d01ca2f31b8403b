// The wavy picture reveal.
#pragma once
#include <cstdint>

void make_wave(int16_t* table, int16_t count, int16_t amplitude);
void wave_show(const char* name, int16_t step, const uint8_t* palette, int16_t top);
