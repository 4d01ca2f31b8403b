// DAC access: single entries and runs of entries to and from a palette buffer.
#include "vga/registers.h"
#include "vga/vga.h"

namespace {

// Moves colours between memory and the DAC, three bytes per entry in red, green, blue order. The
// DAC advances to the next entry after every third data access, so a run writes its index once.
// Counting in int lets 0 to 255 give 256 entries, while first > last gives zero or less and no
// bytes move.
int entry_count(uint8_t first, uint8_t last) { return last - first + 1; }

}  // namespace

void vga_dac_set(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    outb(dac_write_index_port, index);
    outb(dac_data_port, red);
    outb(dac_data_port, green);
    outb(dac_data_port, blue);
}

void vga_dac_get(uint8_t index, uint16_t* red, uint16_t* green, uint16_t* blue) {
    outb(dac_read_index_port, index);
    *red = inb(dac_data_port);
    *green = inb(dac_data_port);
    *blue = inb(dac_data_port);
}

void vga_palette_load(const uint8_t* palette, uint8_t first, uint8_t last, uint16_t wait) {
    if (wait) vga_wait_retrace();
    const int bytes = 3 * entry_count(first, last);
    outb(dac_write_index_port, first);
    // The buffer starts at entry first, not entry 0: loading 16 to 31 reads palette[0] to
    // palette[47].
    for (int i = 0; i < bytes; ++i) outb(dac_data_port, palette[i]);
}

void vga_palette_save(uint8_t* palette, uint8_t first, uint8_t last) {
    const int bytes = 3 * entry_count(first, last);
    outb(dac_read_index_port, first);
    for (int i = 0; i < bytes; ++i) palette[i] = inb(dac_data_port);
}
