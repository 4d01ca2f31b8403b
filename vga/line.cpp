// Straight lines: vertical and horizontal runs, and any other slope with a 16-bit fraction
// accumulator stepping the minor coordinate.
#include <algorithm>

#include "platform/machine/video_memory.h"
#include "vga/address.h"
#include "vga/column_fill.h"
#include "vga/plane_walk.h"
#include "vga/registers.h"
#include "vga/vga.h"

namespace {

// Draws a line by the cheapest method for its direction. vga_line selects the Map Mask index first
// and later plane changes go through the data port, so that selection must hold until the line is
// done. Vertical runs keep one plane, horizontal runs write whole bytes between masked ends, and
// slopes move a LinePen pixel by pixel.
void vertical_line(uint16_t x, int16_t y1, int16_t y2, uint8_t colour) {
    const int16_t ymin = std::min(y1, y2);
    outb(sequencer_data_port, static_cast<uint8_t>(1 << (x & 3)));
    fill_column(active_byte_of(x, static_cast<uint16_t>(ymin)), std::max(y1, y2) - ymin + 1, colour);
}

void horizontal_line(int16_t x1, int16_t x2, uint16_t y, uint8_t colour) {
    const uint16_t xmin = static_cast<uint16_t>(std::min(x1, x2));
    const uint16_t xmax = static_cast<uint16_t>(std::max(x1, x2));
    uint16_t offset = active_byte_of(xmin, y);
    if (xmin >> 2 == xmax >> 2) {
        outb(sequencer_data_port, left_edge_mask[xmin & 3] & right_edge_mask[xmax & 3]);
        vmem_write(offset, colour);
        return;
    }
    outb(sequencer_data_port, left_edge_mask[xmin & 3]);
    vmem_write(offset, colour);
    outb(sequencer_data_port, 0x0F);
    // x 5 to 14 covers bytes 1 to 3, so one whole byte lies between; for x 3 to 4 the count is 0
    // and the right edge follows directly.
    const uint16_t between = static_cast<uint16_t>((xmax >> 2) - (xmin >> 2) - 1);
    for (uint16_t i = 0; i < between; ++i) {
        offset = static_cast<uint16_t>(offset + 1);
        vmem_write(offset, colour);
    }
    outb(sequencer_data_port, right_edge_mask[xmax & 3]);
    vmem_write(static_cast<uint16_t>(offset + 1), colour);
}

// The byte address and the plane-walk value of the current pixel, moved one pixel at a time.
struct LinePen {
    uint16_t offset;
    uint8_t walk;
    bool right;

    // Going right from plane 3 turns 0x88 into 0x11 and enters the next byte; going left from
    // plane 0 does the reverse. Other steps stay within the same byte.
    void step_sideways() {
        if (right) {
            walk = plane_walk_right(walk);
            if (walk == plane_walk_start) offset = static_cast<uint16_t>(offset + 1);
        } else {
            walk = plane_walk_left(walk);
            if (walk == plane_walk_end) offset = static_cast<uint16_t>(offset - 1);
        }
        outb(sequencer_data_port, walk);
    }

    void step_down() { offset = static_cast<uint16_t>(offset + vga_state.bytes_per_line); }
};

// Adds step to the accumulator and tells whether it carried out of 16 bits.
bool accumulate(uint16_t& accumulator, uint16_t step) {
    // Summed in 32 bits because a 16-bit result would hide the carry.
    const uint32_t sum = uint32_t{accumulator} + step;
    accumulator = static_cast<uint16_t>(sum);
    return sum > 0xFFFF;
}

void sloped_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    // The upper end becomes the start, so the pen needs no upward step.
    const bool first_on_top = static_cast<uint16_t>(y2) >= static_cast<uint16_t>(y1);
    const uint16_t xtop = static_cast<uint16_t>(first_on_top ? x1 : x2);
    const uint16_t ytop = static_cast<uint16_t>(first_on_top ? y1 : y2);
    const uint16_t xbottom = static_cast<uint16_t>(first_on_top ? x2 : x1);
    const uint16_t ybottom = static_cast<uint16_t>(first_on_top ? y2 : y1);
    const uint16_t dy = static_cast<uint16_t>(ybottom - ytop);
    const bool right = xbottom >= xtop;
    const uint16_t adx = static_cast<uint16_t>(right ? xbottom - xtop : xtop - xbottom);

    LinePen pen{active_byte_of(xtop, ytop), plane_walk_of(xtop), right};
    set_map_mask(pen.walk);
    // Starting at one half centres the steps: with adx 4 and dy 2 the step is 32767, and carries
    // come on the second and fourth additions.
    uint16_t accumulator = 0x8000;

    if (adx >= dy) {
        // 65535 rather than 65536 keeps a 45-degree step within 16 bits; it then carries every time.
        const uint16_t step = static_cast<uint16_t>(uint32_t{dy} * 65535u / adx);
        for (uint16_t i = 0;; ++i) {
            vmem_write(pen.offset, colour);
            // Tested after the write, so both ends are drawn, and before the increment, so an adx
            // of 65535 still ends the loop.
            if (i == adx) break;
            if (accumulate(accumulator, step)) pen.step_down();
            pen.step_sideways();
        }
    } else {
        // Here adx is below dy, so the quotient stays under 65536 and fits the 16-bit step.
        const uint16_t step = static_cast<uint16_t>(uint32_t{adx} * 65536u / dy);
        for (uint16_t i = 0;; ++i) {
            vmem_write(pen.offset, colour);
            if (i == dy) break;
            if (accumulate(accumulator, step)) pen.step_sideways();
            pen.step_down();
        }
    }
}

}  // namespace

void vga_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    outb(sequencer_index_port, sequencer_map_mask);
    const uint8_t c = static_cast<uint8_t>(colour);
    // A single point ends up here as a one-row vertical run. Taking both equal-coordinate cases
    // first also keeps dy and adx, the divisors in sloped_line, from being zero.
    if (x1 == x2) {
        vertical_line(static_cast<uint16_t>(x1), y1, y2, c);
    } else if (y1 == y2) {
        horizontal_line(x1, x2, static_cast<uint16_t>(y1), c);
    } else {
        sloped_line(x1, y1, x2, y2, c);
    }
}
