// I/O port access to the display adapter, as the CPU's IN and OUT instructions do it.
#pragma once
#include <cstdint>

#include "platform/machine/vga_adapter.h"

// OUT DX, AL
inline void outb(uint16_t port, uint8_t value) { vga_adapter.port_write(port, value); }

// OUT DX, AX: the low byte goes to port, the high byte to port + 1.
inline void outw(uint16_t port, uint16_t value) {
    vga_adapter.port_write(port, static_cast<uint8_t>(value & 0xFF));
    vga_adapter.port_write(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

// IN AL, DX
inline uint8_t inb(uint16_t port) { return vga_adapter.port_read(port); }
