// The video BIOS service: mode sets and the font pointer; the text services in bios_text.cpp.
#include "platform/machine/bios.h"

#include "platform/machine/bios_text.h"
#include "platform/machine/default_palette.h"
#include "platform/machine/mode_registers.h"
#include "platform/machine/ports.h"
#include "platform/machine/rom_font.h"
#include "platform/machine/rom_font_8x16.h"
#include "platform/machine/video_memory.h"

namespace {

void load_default_palette() {
    outb(0x3C6, 0xFF);
    outb(0x3C8, 0);
    for (uint8_t level : default_palette()) outb(0x3C9, level);
}

// The 64 colours that text mode's palette registers name: bits 0-2 blue, green and red at 42,
// bits 3-5 the same at 21, so that the registers' 0x14 is brown and 0x38-0x3F the bright colours.
void load_text_colours() {
    outb(0x3C8, 0);
    for (int entry = 0; entry < 64; ++entry) {
        for (int component : {2, 1, 0}) {
            const int level = ((entry >> component) & 1) * 42 + ((entry >> (component + 3)) & 1) * 21;
            outb(0x3C9, static_cast<uint8_t>(level));
        }
    }
}

void write_sequencer(uint8_t index, uint8_t value) { outw(0x3C4, static_cast<uint16_t>(value << 8 | index)); }
void write_graphics(uint8_t index, uint8_t value) { outw(0x3CE, static_cast<uint16_t>(value << 8 | index)); }

// The 8 x 16 glyphs into plane 2, 32 bytes a character, as a BIOS loads them: plane 2 alone with
// sequential addressing at 0xA000, then back to the text mode's odd/even map at 0xB800.
void load_text_font() {
    write_sequencer(0x02, 0x04);
    write_sequencer(0x04, 0x06);
    write_graphics(0x04, 0x02);
    write_graphics(0x05, 0x00);
    write_graphics(0x06, 0x04);
    for (int code = 0; code < 256; ++code)
        for (int row = 0; row < 32; ++row)
            vmem_write(static_cast<uint16_t>(code * 32 + row), row < 16 ? rom_font_8x16[code * 16 + row] : 0);
    const VgaRegisterSet& mode = text_mode_registers;
    write_sequencer(0x02, mode.sequencer[2]);
    write_sequencer(0x04, mode.sequencer[4]);
    for (uint8_t index : {0x04, 0x05, 0x06}) write_graphics(index, mode.graphics[index]);
}

// Every cell of the 32 KiB text buffer a space in light grey on black.
void clear_text_buffer() {
    for (uint32_t offset = 0; offset < 0x8000; offset += 2)
        far_write16(text_segment, static_cast<uint16_t>(offset), 0x0720);
}

}  // namespace

void bios_video(BiosRegisters& regs) {
    switch (regs.ax) {
    case 0x0013:
        vga_adapter.load_register_set(graphics_mode_registers);
        vga_adapter.clear_planes();
        load_default_palette();
        bios_home_cursor();
        return;
    case 0x0003:
        // The register set gives the cursor lines 13-14 of the cell.
        vga_adapter.load_register_set(text_mode_registers);
        load_text_font();
        clear_text_buffer();
        load_default_palette();
        load_text_colours();
        bios_home_cursor();
        return;
    case 0x1130: {
        const uint8_t which = static_cast<uint8_t>(regs.bx >> 8);
        if (which != 3 && which != 4) return;
        regs.es_bp = rom_font_8x8.data() + (which == 3 ? 0 : 128 * 8);
        regs.cx = 8;                                                   // bytes per glyph
        regs.dx = static_cast<uint16_t>((regs.dx & 0xFF00) | 24);     // text rows - 1
        return;
    }
    default: bios_text_service(regs); return;
    }
}

BiosRegisters bios_video_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    BiosRegisters regs;
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    bios_video(regs);
    return regs;
}

void bios_start_up() {
    vga_adapter.reset();
    bios_video_call(0x0003);
}
