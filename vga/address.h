// The planar address rule: the plane offset of pixel (x, y) of a page, in 16-bit arithmetic.
#pragma once
#include <cstdint>

#include "vga/vga.h"

inline uint16_t row_offset(uint16_t y) { return static_cast<uint16_t>(y * vga_state.bytes_per_line); }

inline uint16_t byte_of(uint16_t page_start, uint16_t x, uint16_t y) {
    return static_cast<uint16_t>(page_start + row_offset(y) + (x >> 2));
}

inline uint16_t active_byte_of(uint16_t x, uint16_t y) { return byte_of(vga_state.active_ptr.offset, x, y); }
