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

// INT 10h. Supported:
// - AX=0x0013 (320x200 256 colours), AX=0x0003 (80x25 colour text); both home the cursor.
// - AH=0x02 set the cursor to row DH, column DL; AH=0x03 read it into DH, DL. The BIOS keeps it
//   (as in its data area) and puts it into the CRTC's cursor location, where the adapter shows it.
// - AH=0x06 scroll the window from row CH, column CL to row DH, column DL up by AL lines (AL=0: the
//   whole window), the lines uncovered at the bottom spaces in attribute BH.
// - AH=0x09 write character AL in attribute BL CX times from the cursor on; the cursor stays.
// - AH=0x0E teletype: character AL at the cursor in the attribute the cell has, the cursor on to
//   the next column, to the next row after column 79; 0x0D to column 0, 0x0A a row down, 0x08 a
//   column back unless in column 0 (nothing is erased), 0x07 the bell (no sound: nothing is
//   written). Below row 24 the screen scrolls up a line, the new one in the attribute of the cell
//   the cursor is then on.
// - AX=0x1130 with BH=3 (8x8 glyphs 0-127) or BH=4 (8x8 glyphs 128-255).
// The text services work on the 80 x 25 text buffer at 0xB800 (in a graphics mode those addresses
// are not decoded, so nothing is drawn), on display page 0 only: BH's page number is not looked at.
void bios_video(BiosRegisters& regs);
// The same with the registers given, as a program loads them before INT 10h; the registers as
// the service leaves them.
BiosRegisters bios_video_call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);

// What the BIOS does at power-on before any program runs: the adapter reset, then text mode 3 set
// as above, so the font is in plane 2, the screen is cleared and the cursor is home.
void bios_start_up();
