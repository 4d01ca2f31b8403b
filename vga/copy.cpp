// Copies within video memory through the latches: one byte read and one written move four pixels.
#include "platform/machine/video_memory.h"
#include "vga/address.h"
#include "vga/registers.h"
#include "vga/vga.h"

namespace {

// With Bit Mask 0 a write stores the latches, which the read before it loaded from all four planes.
void latch_move(uint16_t from, uint16_t to) {
    // The read must come directly before its write, as the latches hold only the last byte read.
    // The value passed on does not matter; the Map Mask still decides which planes are stored.
    const uint8_t loaded = vmem_read(from);
    vmem_write(to, loaded);
}

void latch_copy_on() { indexed_write(graphics_index_port, graphics_bit_mask, 0x00); }

// Lets the processor's data through again. Left at 0, later drawing such as vga_blit would store
// stale latches instead of its colours.
void latch_copy_off() { indexed_write(graphics_index_port, graphics_bit_mask, 0xFF); }

void copy_column(uint16_t from, uint16_t to, uint16_t rows) {
    const uint16_t pitch = vga_state.bytes_per_line;
    for (; rows != 0; --rows) {
        latch_move(from, to);
        from = static_cast<uint16_t>(from + pitch);
        to = static_cast<uint16_t>(to + pitch);
    }
}

}  // namespace

void vga_copy_page(int16_t source_page, int16_t destination_page) {
    const uint16_t source = static_cast<uint16_t>(source_page);
    const uint16_t destination = static_cast<uint16_t>(destination_page);
    // A refused call returns before any register is touched.
    if (source >= vga_state.page_count || destination >= vga_state.page_count || source == destination) return;
    latch_copy_on();
    set_map_mask(0x0F);
    uint16_t from = vga_state.page_offset[source];
    uint16_t to = vga_state.page_offset[destination];
    // page_size counts offsets, each standing for four pixels, one in each plane.
    for (uint32_t n = vga_state.page_size; n != 0; --n) {
        latch_move(from, to);
        from = static_cast<uint16_t>(from + 1);
        to = static_cast<uint16_t>(to + 1);
    }
    latch_copy_off();
}

// Both corners are inclusive and must come in order, since the row and column counts are unsigned.
// Returns 1 after copying, 0 when refused.
int16_t vga_copy_rect(int16_t source_page, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int16_t destination_page, int16_t destination_x, int16_t destination_y) {
    const uint16_t source = static_cast<uint16_t>(source_page);
    const uint16_t destination = static_cast<uint16_t>(destination_page);
    const uint16_t ux1 = static_cast<uint16_t>(x1);
    const uint16_t ux2 = static_cast<uint16_t>(x2);
    const uint16_t udx = static_cast<uint16_t>(destination_x);
    // The latches keep each plane's byte in its own plane: a copy cannot shift pixels across planes.
    if (source >= vga_state.page_count || destination >= vga_state.page_count || ((ux1 ^ udx) & 3) != 0) return 0;

    // Map Mask stays selected from here on, so each mask below needs just one write to the data
    // port. latch_copy_on uses the graphics index port and does not disturb it.
    outb(sequencer_index_port, sequencer_map_mask);
    latch_copy_on();
    const uint16_t pitch = vga_state.bytes_per_line;
    const uint16_t rows = static_cast<uint16_t>(y2 - y1 + 1);
    // Counts bytes, not pixels: x from 5 to 14 touches bytes 1 to 3, so 3 columns.
    uint16_t columns = static_cast<uint16_t>((ux2 >> 2) - (ux1 >> 2) + 1);
    uint16_t from = byte_of(vga_state.page_offset[source], ux1, static_cast<uint16_t>(y1));
    uint16_t to = byte_of(vga_state.page_offset[destination], udx, static_cast<uint16_t>(destination_y));

    if (columns == 1) {
        // Both edges lie in the same byte, so only planes allowed by both masks may be stored.
        outb(sequencer_data_port, left_edge_mask[ux1 & 3] & right_edge_mask[ux2 & 3]);
        copy_column(from, to, rows);
    } else {
        // For 5 to 14 this copies pixels 5 to 7, then moves on to byte 2 with 2 columns left.
        if (ux1 & 3) {
            outb(sequencer_data_port, left_edge_mask[ux1 & 3]);
            copy_column(from, to, rows);
            from = static_cast<uint16_t>(from + 1);
            to = static_cast<uint16_t>(to + 1);
            columns = static_cast<uint16_t>(columns - 1);
        }
        if ((ux2 & 3) != 3) {
            outb(sequencer_data_port, right_edge_mask[ux2 & 3]);
            // Lowered first, columns is the distance to the last byte: here 1, reaching pixels 12
            // to 14 and leaving byte 2 for the middle.
            columns = static_cast<uint16_t>(columns - 1);
            copy_column(static_cast<uint16_t>(from + columns), static_cast<uint16_t>(to + columns), rows);
        }
        // Nothing is left when the two edges were everything, as for 5 to 10.
        if (columns > 0) {
            outb(sequencer_data_port, 0x0F);
            for (uint16_t row = 0; row < rows; ++row) {
                for (uint16_t column = 0; column < columns; ++column)
                    latch_move(static_cast<uint16_t>(from + column), static_cast<uint16_t>(to + column));
                from = static_cast<uint16_t>(from + pitch);
                to = static_cast<uint16_t>(to + pitch);
            }
        }
    }
    latch_copy_off();
    return 1;
}

