// The line-drawing, block and shade characters, drawn dot by dot rather than from a font so that
// they meet their neighbours: lines run from the cell's centre to its edges.
#pragma once
#include <optional>

#include "tools/art/generator/text_glyph.h"

// The centre lines sit here: the vertical one in the middle of a nine-dot cell, the horizontal
// one just above the middle; double lines lie one dot to either side of them.
constexpr int box_centre_column = 4, box_centre_row = 7;

// The glyph of a box-drawing (U+2500 to U+257F), block (U+2580 to U+259F) or shade character,
// or nothing for any other character.
std::optional<TextGlyph> draw_box_character(char32_t character);
