// CPU accesses to the 64 KiB graphics window at segment 0xA000.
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
