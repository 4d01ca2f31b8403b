// The adapter's ports and register indices as the library and the raster helpers use them, and the
// few register access patterns they share.
#pragma once
#include <cstdint>

#include "platform/machine/ports.h"

constexpr uint16_t attribute_port = 0x3C0;
constexpr uint16_t misc_output_port = 0x3C2;
constexpr uint16_t sequencer_index_port = 0x3C4;
constexpr uint16_t sequencer_data_port = 0x3C5;
constexpr uint16_t dac_read_index_port = 0x3C7;
constexpr uint16_t dac_write_index_port = 0x3C8;
constexpr uint16_t dac_data_port = 0x3C9;
constexpr uint16_t graphics_index_port = 0x3CE;
constexpr uint16_t crtc_index_port = 0x3D4;
constexpr uint16_t crtc_data_port = 0x3D5;
constexpr uint16_t input_status_port = 0x3DA;

constexpr uint8_t sequencer_reset = 0x00;
constexpr uint8_t sequencer_map_mask = 0x02;
constexpr uint8_t sequencer_memory_mode = 0x04;

constexpr uint8_t graphics_read_map_select = 0x04;
constexpr uint8_t graphics_bit_mask = 0x08;

constexpr uint8_t crtc_overflow = 0x07;
constexpr uint8_t crtc_max_scan_line = 0x09;
constexpr uint8_t crtc_start_high = 0x0C;
constexpr uint8_t crtc_start_low = 0x0D;
constexpr uint8_t crtc_retrace_end = 0x11;
constexpr uint8_t crtc_offset = 0x13;
constexpr uint8_t crtc_line_compare = 0x18;

// Horizontal PEL Panning (0x13) with Palette Address Source set, so the display stays on.
constexpr uint8_t attribute_panning_with_display_on = 0x33;

constexpr uint8_t status_display_disabled = 0x01;
constexpr uint8_t status_vertical_retrace = 0x08;

constexpr uint16_t video_segment = 0xA000;

// One 16-bit OUT: the index in the low byte, the value in the high byte.
inline void indexed_write(uint16_t index_port, uint8_t index, uint8_t value) {
    outw(index_port, static_cast<uint16_t>(index | (value << 8)));
}

inline void set_map_mask(uint8_t mask) { indexed_write(sequencer_index_port, sequencer_map_mask, mask); }

// Read-modify-write of one CRTC register: index once, then a data read and a data write.
inline void crtc_update(uint8_t index, uint8_t clear_bits, uint8_t set_bits) {
    outb(crtc_index_port, index);
    const uint8_t value = inb(crtc_data_port);
    outb(crtc_data_port, static_cast<uint8_t>((value & ~clear_bits) | set_bits));
}

inline void wait_while_status(uint8_t bits) {
    while (inb(input_status_port) & bits) {
    }
}

inline void wait_until_status(uint8_t bits) {
    while (!(inb(input_status_port) & bits)) {
    }
}

// Returns just as the status bits next become set: an interval already under way is waited out
// first, so the caller always starts at the beginning of one.
inline void wait_for_status_start(uint8_t bits) {
    wait_while_status(bits);
    wait_until_status(bits);
}
