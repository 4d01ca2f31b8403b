// A show palette as an 8-bit PNG palette, each level widened as the display shows it.
#pragma once
#include <cstdint>
#include <vector>

#include "assets/palette.h"

std::vector<uint8_t> widened_palette(const Palette& palette);
uint32_t widened_rgb(const Palette& palette, uint8_t index);  // 0x00RRGGBB
