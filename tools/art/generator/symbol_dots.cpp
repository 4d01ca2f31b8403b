/*
 * Builds text glyphs from small dot pictures held as strings. draw_symbol_dots searches the table
 * and from_art plots the match; two further characters have no picture and are made by inverting
 * another symbol's glyph.
 */
#include "tools/art/generator/symbol_dots.h"

#include <string_view>

namespace {

struct SymbolArt {
    char32_t character;
    int top;                // the first row drawn
    std::string_view rows;  // eight dots a row, '#' ink, rows separated by spaces
};

constexpr SymbolArt symbols[] = {
    {0x263A, 3, "..#####. .#.....# .#.#.#.# .#.....# .#.....# .##...## .#.###.# .#.....# ..#####."},  // ☺
    {0x263B, 3, "..#####. .####### .##.#.## .####### .####### .#.###.# .##...## .####### ..#####."},  // ☻
    {0x2663, 4, "...###.. ..#####. ...###.. .##.#.## .####### .##.#.## ....#... ...###.."},           // ♣
    {0x2022, 6, "...###.. ..#####. ..#####. ...###.."},                                                // •
    {0x25CB, 5, "...###.. ..#...#. .#.....# .#.....# ..#...#. ...###.."},                              // ○
    {0x263C, 3, "....#... .#..#..# ..#####. ..#...#. .##...## ..#...#. ..#####. .#..#..# ....#..."},  // ☼
};

// A row's dots run left to right until a space starts the next row. The glyph begins zeroed, so
// rows outside the picture stay blank; top plus the number of rows must not pass 16, since set_dot
// checks no bounds.
TextGlyph from_art(const SymbolArt& art) {
    TextGlyph glyph{};
    int y = art.top, x = 0;
    for (char c : art.rows) {
        if (c == ' ') {
            ++y, x = 0;
            continue;
        }
        if (c == '#') set_dot(glyph, x, y);
        ++x;
    }
    return glyph;
}

TextGlyph inverted(const TextGlyph& glyph) {
    TextGlyph out;
    // The complement is computed as an int, so the cast keeps its low eight bits: 0x1C becomes
    // 0xE3, and a blank row becomes 0xFF.
    for (int y = 0; y < text_glyph_height; ++y) out[y] = static_cast<uint8_t>(~glyph[y]);
    return out;
}

}  // namespace

std::optional<TextGlyph> draw_symbol_dots(char32_t character) {
    // ◘ and ◙ are the bullet and the ring in reverse over the whole cell.
    if (character == 0x25D8) return inverted(*draw_symbol_dots(0x2022));
    if (character == 0x25D9) return inverted(*draw_symbol_dots(0x25CB));
    for (const SymbolArt& art : symbols) {
        if (art.character == character) return from_art(art);
    }
    return std::nullopt;
}
