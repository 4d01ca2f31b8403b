// Raster waits and the direct CRTC writes of the scenes: split line and start address.
#include "scenes/raster.h"

#include "vga/registers.h"

void wait_hblank() { wait_for_status_start(status_display_disabled); }

// The same wait as the library's vga_wait_retrace, under the name the scenes' pacing goes by.
void wait_vretrace() { wait_for_status_start(status_vertical_retrace); }

void wait_after_vretrace() {
    wait_while_status(status_vertical_retrace);
    wait_hblank();
}

// The split counts scan lines: each pixel row of the double-scanned screen is two of them. Bits 9
// and 8 of the 10-bit compare value live in Maximum Scan Line and Overflow.
void set_split_line(int16_t line) {
    const uint16_t value = static_cast<uint16_t>(static_cast<uint16_t>(line) << 1);
    crtc_update(crtc_max_scan_line, 0x40, (value & 0x200) ? 0x40 : 0x00);
    crtc_update(crtc_overflow, 0x10, (value & 0x100) ? 0x10 : 0x00);
    outb(crtc_index_port, crtc_line_compare);
    outb(crtc_data_port, static_cast<uint8_t>(value & 0xFF));
}

void set_start_address(int16_t x, int16_t y) {
    const uint16_t address = static_cast<uint16_t>(static_cast<uint16_t>(y) * 320 + static_cast<uint16_t>(x));
    outb(crtc_index_port, crtc_start_high);
    outb(crtc_data_port, static_cast<uint8_t>(address >> 8));
    outb(crtc_index_port, crtc_start_low);
    outb(crtc_data_port, static_cast<uint8_t>(address & 0xFF));
}
