// The snow scene's big-font scroller: new text enters at the window's right edge four columns a
// step, in a 640-pixel ring of two 320-pixel halves that keeps both halves equal.
// Needs the font loaded, view_y at the top of the band above the split (360 with the split at 40),
// and rows view_y-399 colour 0 in the right half: each strip is copied whole, from view_y down to
// row 399, over what is left of the title in the left half.
#pragma once
#include <cstdint>

// The band at the top of the screen that the scroller shows in: the snow scene's split rises to
// this pixel row, and no glyph may be taller.
constexpr int16_t scroller_band_rows = 40;

struct Scroller {
    int16_t view_x;            // the window's x: 0 to 316 in steps of 4
    int16_t view_y;            // the window's y; the glyphs are drawn from this row down
    int16_t glyph_column;      // the next slice of the current glyph: 0, 4, ...
    const char* text_cursor;   // the current character of scroll_text
};

// Draws the next slice (or blank once the text has ended), moves the window and mirrors the slice.
// Waits in vga_scroll_to for the start of the vertical retrace that shows the new window.
void scroller_step(Scroller* scroller);
