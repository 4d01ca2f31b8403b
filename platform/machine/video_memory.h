// CPU accesses to video memory: the 64 KiB graphics window at segment 0xA000, and any segment,
// the text buffer's at 0xB800 among them, as the adapter decodes it.
#pragma once
#include <cstdint>

#include "platform/machine/vga_adapter.h"

inline uint8_t vmem_read(uint16_t offset) { return vga_adapter.memory_read(offset); }

inline void vmem_write(uint16_t offset, uint8_t value) { vga_adapter.memory_write(offset, value); }

// A 16-bit store is two byte stores, low byte first; the second offset wraps within the window.
inline void vmem_write16(uint16_t offset, uint16_t value) {
    vga_adapter.memory_write(offset, static_cast<uint8_t>(value & 0xFF));
    vga_adapter.memory_write(static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

// The colour text modes' buffer: cell n is the word at 2n, character low, attribute high.
constexpr uint16_t text_segment = 0xB800;

inline uint32_t far_address(uint16_t segment, uint16_t offset) {
    return static_cast<uint32_t>(segment) * 16 + offset;
}

inline uint8_t far_read(uint16_t segment, uint16_t offset) {
    return vga_adapter.host_read(far_address(segment, offset));
}

inline void far_write(uint16_t segment, uint16_t offset, uint8_t value) {
    vga_adapter.host_write(far_address(segment, offset), value);
}

// As vmem_write16: two byte stores, the second offset wrapping within the segment.
inline void far_write16(uint16_t segment, uint16_t offset, uint16_t value) {
    far_write(segment, offset, static_cast<uint8_t>(value & 0xFF));
    far_write(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}
