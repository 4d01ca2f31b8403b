// The small round symbols of the control codes, which no outline font gives cleanly in eight
// dots: drawn here dot by dot, seven wide (the middle of a nine-dot cell).
#pragma once
#include <optional>

#include "tools/art/generator/text_glyph.h"

// The glyph of ☺ ☻ ♣ • ◘ ○ ◙ or ☼, or nothing for any other character.
std::optional<TextGlyph> draw_symbol_dots(char32_t character);
