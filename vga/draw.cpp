// Single pixels and filled rectangles in the active page.
#include <algorithm>

#include "platform/machine/video_memory.h"
#include "vga/address.h"
#include "vga/column_fill.h"
#include "vga/registers.h"
#include "vga/vga.h"

// Writes and reads pixels of the active page, where x & 3 picks the plane and active_byte_of gives
// the byte address shared by four neighbours. Writes choose their planes through the Map Mask, so
// one store can colour up to four pixels. Rectangles are split into partly covered edge columns
// and a middle filled four pixels at a time.
void vga_plot(int16_t x, int16_t y, int16_t colour) {
    const uint16_t ux = static_cast<uint16_t>(x);
    set_map_mask(static_cast<uint8_t>(1 << (ux & 3)));
    vmem_write(active_byte_of(ux, static_cast<uint16_t>(y)), static_cast<uint8_t>(colour));
}

int16_t vga_peek(int16_t x, int16_t y) {
    const uint16_t ux = static_cast<uint16_t>(x);
    // Reads take a plane number here, whereas the Map Mask used for writes takes one bit per
    // plane.
    indexed_write(graphics_index_port, graphics_read_map_select, static_cast<uint8_t>(ux & 3));
    return vmem_read(active_byte_of(ux, static_cast<uint16_t>(y)));
}

void vga_fill_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    outb(sequencer_index_port, sequencer_map_mask);
    const uint16_t xmin = static_cast<uint16_t>(std::min(x1, x2));
    const uint16_t xmax = static_cast<uint16_t>(std::max(x1, x2));
    const int16_t ymin = std::min(y1, y2);
    const int rows = std::max(y1, y2) - ymin + 1;
    const uint8_t c = static_cast<uint8_t>(colour);
    uint16_t start = active_byte_of(xmin, static_cast<uint16_t>(ymin));

    // Both sides share a byte column, so the masks are intersected: x 5 to 6 gives 0x0E & 0x07 =
    // 0x06, planes 1 and 2.
    if (xmin >> 2 == xmax >> 2) {
        outb(sequencer_data_port, left_edge_mask[xmin & 3] & right_edge_mask[xmax & 3]);
        fill_column(start, rows, c);
        return;
    }
    // Counts the byte columns after the first: x 5 to 14 gives 3 - 1 = 2, and the right edge below
    // takes one, leaving one for the middle.
    uint16_t columns = static_cast<uint16_t>((xmax >> 2) - (xmin >> 2));
    if (xmin & 3) {
        outb(sequencer_data_port, left_edge_mask[xmin & 3]);
        fill_column(start, rows, c);
        start = static_cast<uint16_t>(start + 1);
    } else {
        columns = static_cast<uint16_t>(columns + 1);
    }
    if ((xmax & 3) != 3) {
        outb(sequencer_data_port, right_edge_mask[xmax & 3]);
        columns = static_cast<uint16_t>(columns - 1);
        fill_column(static_cast<uint16_t>(start + columns), rows, c);
        if (columns == 0) return;
    }
    outb(sequencer_data_port, 0x0F);
    const uint16_t pitch = vga_state.bytes_per_line;
    for (int row = 0; row < rows; ++row) {
        for (uint16_t column = 0; column < columns; ++column) vmem_write(static_cast<uint16_t>(start + column), c);
        start = static_cast<uint16_t>(start + pitch);
    }
}
