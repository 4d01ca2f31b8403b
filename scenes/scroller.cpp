/*
 * Moves text through the ring by drawing each new strip just right of the old window and copying
 * it 320 columns to the left once it shows. When view_x wraps from 316 to 0, the left half
 * therefore already holds the same picture and the jump does not show. The cursor and the glyph
 * column carry the place in the text from step to step.
 */
#include "scenes/scroller.h"

#include "assets/font.h"
#include "vga/vga.h"

namespace {
constexpr int16_t ring_half = 320;
constexpr int16_t right_edge = ring_half - font_slice_width;  // the slice's column within the window
constexpr int16_t last_row = 399;
}  // namespace

void scroller_step(Scroller* scroller) {
    scroller->view_x = static_cast<int16_t>((scroller->view_x + font_slice_width) % ring_half);
    const int16_t x = static_cast<int16_t>(scroller->view_x + right_edge);
    const int16_t y = scroller->view_y;
    if (*scroller->text_cursor != '\0') {
        // Codes above 127 reach glyph_of as negative numbers: 0xE9 arrives as -23.
        const int16_t glyph = glyph_of(static_cast<int16_t>(static_cast<signed char>(*scroller->text_cursor)));
        const uint8_t* source = font_glyphs + glyph * font_glyph_width * font_glyph_height +
                                scroller->glyph_column;
        for (int16_t k = 0; k < font_glyph_height; ++k) {
            vga_blit(source, x, static_cast<int16_t>(y + k), font_slice_width, 1);
            source += font_glyph_width;
        }
        scroller->glyph_column = static_cast<int16_t>(scroller->glyph_column + font_slice_width);
        if (scroller->glyph_column >= font_glyph_width) {
            scroller->glyph_column = 0;
            ++scroller->text_cursor;
        }
    } else {
        vga_fill_rect(x, y, static_cast<int16_t>(x + font_slice_width - 1), last_row, 0);
    }
    vga_scroll_to(0, static_cast<uint16_t>(scroller->view_x), static_cast<uint16_t>(y));
    // At view_x 0 the mirror would be at x = -4, off the virtual screen; its partner columns
    // 636-639 are never shown, so there is nothing to mirror.
    if (scroller->view_x >= font_slice_width) {
        // Copied after the scroll, when the target columns have just left the window: at view_x 8,
        // strip 324-327 goes to 4-7.
        vga_copy_rect(0, x, y, static_cast<int16_t>(x + font_slice_width - 1), last_row, 0,
                      static_cast<int16_t>(scroller->view_x - font_slice_width), y);
    }
}
