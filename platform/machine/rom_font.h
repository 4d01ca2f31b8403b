// The adapter's 8 x 8 character set: 256 glyphs of 8 bytes, top row first, bit 7 the leftmost pixel.
// Characters 32 to 126 are drawn; the others are blank.
#pragma once
#include <array>
#include <cstdint>

extern const std::array<uint8_t, 256 * 8> rom_font_8x8;
