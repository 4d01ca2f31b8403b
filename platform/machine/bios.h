// The video BIOS service (interrupt 0x10).
#pragma once
#include <cstdint>

struct BiosRegisters {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
    const uint8_t* es_bp = nullptr;  // far pointer results (AX=0x1130: the 8x8 font tables)
};

// INT 10h. Supported: AX=0x0013 (320x200 256 colours), AX=0x0003 (80x25 colour text),
// AX=0x1130 with BH=3 (8x8 glyphs 0-127) or BH=4 (8x8 glyphs 128-255).
void bios_video(BiosRegisters& regs);
