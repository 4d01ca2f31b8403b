// The scroller's font strip and its scroll text.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr const char* font_member = "font.map";
constexpr const char* scroll_text_member = "scroll.txt";

// The strip holds its glyphs in glyph-number order, each glyph row after row, top row first.
constexpr int16_t font_glyph_count = 34;
constexpr int16_t font_blank_glyph = 33;  // all colour 0: what a character without a glyph shows
// The scroller draws glyphs in slices this many columns wide, so a glyph's width is a multiple.
constexpr int16_t font_slice_width = 4;
constexpr uint32_t font_largest_glyph_data = 65535;  // bytes: every asset is one allocation

// Where pixel (x, y) of glyph g lies in the glyph data of a strip of width x height glyphs.
constexpr size_t font_glyph_byte(int glyph, int x, int y, int width, int height) {
    return (static_cast<size_t>(glyph) * height + y) * width + x;
}

constexpr size_t scroll_text_capacity = 8191;  // characters the loaded text may hold before its NUL

extern int16_t font_glyph_width;
extern int16_t font_glyph_height;
extern uint8_t* font_glyphs;
extern char scroll_text[scroll_text_capacity + 1];

void load_font();         // ends the process with status 1 on failure
void release_font();
void load_scroll_text();  // ends the process with status 1 on failure
int16_t glyph_of(int16_t character);
