// The adapter's 8 x 16 character set for text mode, code page 437: 256 glyphs of 16 bytes, top
// row first, bit 7 the leftmost dot. The adapter shows each in a nine-dot cell. Our own drawing
// (tools/art/generator/draw_text_font.cpp): letters from DejaVu Sans Mono, lines, blocks and
// shades dot by dot.
#pragma once
#include <array>
#include <cstdint>

extern const std::array<uint8_t, 256 * 16> rom_font_8x16;
