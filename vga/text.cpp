// Characters of the 8x8 font in the active page, with a background or over what is there.
#include "platform/machine/video_memory.h"
#include "vga/address.h"
#include "vga/registers.h"
#include "vga/vga.h"

namespace {

uint16_t rotate_left(uint16_t value, unsigned bits) {
    bits &= 15;
    return static_cast<uint16_t>((value << bits) | (value >> ((16 - bits) & 15)));
}

void store_under(uint8_t mask, uint16_t offset, uint8_t colour) {
    if (mask == 0) return;
    outb(sequencer_data_port, mask);
    vmem_write(offset, colour);
}

// A cell row spans two byte columns, or three when x is not a multiple of 4. Per column, one table
// look-up sorts the cell's planes into the set pixels (foreground) and the clear ones (background).
template <bool with_background>
void draw_glyph(int16_t code, int16_t x, int16_t y, uint8_t foreground, uint8_t background) {
    const uint8_t character = static_cast<uint8_t>(code);
    const uint8_t* glyph = character & 0x80 ? vga_state.font[1] + (character & 0x7F) * 8
                                            : vga_state.font[0] + character * 8;
    const uint16_t ux = static_cast<uint16_t>(x);
    const unsigned shift = ux & 3;
    const uint8_t column_planes[3] = {static_cast<uint8_t>((0x0F << shift) & 0x0F), 0x0F,
                                      static_cast<uint8_t>(~(0x0F << shift) & 0x0F)};
    const int columns = shift != 0 ? 3 : 2;
    const uint16_t pitch = vga_state.bytes_per_line;
    uint16_t offset = active_byte_of(ux, static_cast<uint16_t>(y));

    outb(sequencer_index_port, sequencer_map_mask);
    for (int row = 0; row < 8; ++row) {
        // Rotated so that bit 3 - p of the low nibble is the cell pixel in plane p of the column.
        uint16_t work = rotate_left(static_cast<uint16_t>(glyph[row] << 8), 4 - shift);
        for (int column = 0; column < columns; ++column) {
            if (column != 0) work = rotate_left(work, 4);
            const uint16_t at = static_cast<uint16_t>(offset + column);
            const uint8_t set = nibble_reverse[work & 0x0F];
            store_under(set, at, foreground);
            if (with_background) store_under(static_cast<uint8_t>(column_planes[column] & ~set), at, background);
        }
        offset = static_cast<uint16_t>(offset + pitch);
    }
}

template <bool with_background>
void draw_text(const uint8_t* text, int16_t max_length, int16_t x, int16_t y, uint8_t foreground,
               uint8_t background) {
    for (uint16_t left = static_cast<uint16_t>(max_length); left != 0 && *text != 0; --left, ++text) {
        draw_glyph<with_background>(*text, x, y, foreground, background);
        x = static_cast<int16_t>(x + 8);
    }
}

}  // namespace

void vga_glyph(int16_t code, int16_t x, int16_t y, int16_t foreground, int16_t background) {
    draw_glyph<true>(code, x, y, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background));
}

void vga_glyph_over(int16_t code, int16_t x, int16_t y, int16_t foreground) {
    draw_glyph<false>(code, x, y, static_cast<uint8_t>(foreground), 0);
}

void vga_text(const uint8_t* text, int16_t max_length, int16_t x, int16_t y, int16_t foreground,
              int16_t background) {
    draw_text<true>(text, max_length, x, y, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background));
}

void vga_text_over(const uint8_t* text, int16_t max_length, int16_t x, int16_t y, int16_t foreground) {
    draw_text<false>(text, max_length, x, y, static_cast<uint8_t>(foreground), 0);
}

void vga_set_font(const uint8_t* glyphs, int16_t half) { vga_state.font[half & 1] = glyphs; }
