// The snow scene's big-font scroller: new text enters at the window's right edge four columns a
// step, in a 640-pixel ring of two 320-pixel halves that keeps both halves equal.
#pragma once
#include <cstdint>

struct Scroller {
    int16_t view_x;            // the window's x: 0 to 316 in steps of 4
    int16_t view_y;            // the window's y; the glyphs are drawn from this row down
    int16_t glyph_column;      // the next slice of the current glyph: 0, 4, ...
    const char* text_cursor;   // the current character of scroll_text
};

// Draws the next slice (or blank once the text has ended), moves the window and mirrors the slice.
void scroller_step(Scroller* scroller);
