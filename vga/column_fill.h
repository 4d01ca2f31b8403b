// One colour stored down a byte column, under whatever Map Mask is in force.
#pragma once
#include <cstdint>

#include "platform/machine/video_memory.h"
#include "vga/vga.h"

inline void fill_column(uint16_t offset, int rows, uint8_t colour) {
    const uint16_t pitch = vga_state.bytes_per_line;
    for (; rows > 0; --rows) {
        vmem_write(offset, colour);
        offset = static_cast<uint16_t>(offset + pitch);
    }
}
