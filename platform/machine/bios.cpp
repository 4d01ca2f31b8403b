// The video BIOS service: mode sets and the font pointer.
#include "platform/machine/bios.h"

#include "platform/machine/default_palette.h"
#include "platform/machine/mode_registers.h"
#include "platform/machine/ports.h"
#include "platform/machine/rom_font.h"

static void load_default_palette() {
    outb(0x3C6, 0xFF);
    outb(0x3C8, 0);
    for (uint8_t level : default_palette()) outb(0x3C9, level);
}

void bios_video(BiosRegisters& regs) {
    switch (regs.ax) {
    case 0x0013:
        vga_adapter.load_register_set(graphics_mode_registers);
        vga_adapter.clear_planes();
        load_default_palette();
        break;
    case 0x0003:
        vga_adapter.load_register_set(text_mode_registers);
        load_default_palette();
        break;
    case 0x1130: {
        const uint8_t which = static_cast<uint8_t>(regs.bx >> 8);
        if (which != 3 && which != 4) break;
        regs.es_bp = rom_font_8x8.data() + (which == 3 ? 0 : 128 * 8);
        regs.cx = 8;                                                   // bytes per glyph
        regs.dx = static_cast<uint16_t>((regs.dx & 0xFF00) | 24);     // text rows - 1
        break;
    }
    default: break;
    }
}
