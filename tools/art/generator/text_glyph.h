// One glyph of the adapter's 8 x 16 text font as the generator draws it: 16 rows of eight dots,
// top row first, bit 7 the leftmost dot. The adapter shows each in a cell nine dots wide.
#pragma once
#include <array>
#include <cstdint>

constexpr int text_glyph_width = 8, text_glyph_height = 16;
using TextGlyph = std::array<uint8_t, text_glyph_height>;
using TextFont = std::array<TextGlyph, 256>;  // indexed by character code

inline bool has_dot(const TextGlyph& glyph, int x, int y) { return (glyph[y] >> (7 - x) & 1) != 0; }
inline void set_dot(TextGlyph& glyph, int x, int y) { glyph[y] = static_cast<uint8_t>(glyph[y] | 0x80 >> x); }
