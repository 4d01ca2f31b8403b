// Mode set-up: validation of the layout, the register sequence, the state block, the memory clear
// and the font tables.
#include "platform/machine/bios.h"
#include "platform/machine/video_memory.h"
#include "vga/registers.h"
#include "vga/vga.h"

// Switches the adapter into one of the table's unchained modes and fills vga_state, the layout
// record that drawing relies on. The layout is checked before any register is touched. After that
// the order matters: BIOS mode 13h as the base, unchaining and clock, CRTC timings, state, memory
// clear, fonts.
VgaState vga_state;

namespace {

constexpr uint32_t plane_bytes = 65536;

// The mode is tested first because it indexes the table. 320 x 200 with 4 pages needs 80 * 4 * 200
// = 64000 bytes per plane, which fits.
bool layout_accepted(uint16_t mode, uint16_t width, uint16_t height, uint16_t pages) {
    if (mode >= 8) return false;
    const ModeDescriptor& row = mode_table[mode];
    if (pages > row.max_pages || pages == 0) return false;
    if (width < row.visible_width || width > row.max_width) return false;
    if (height < row.visible_height || height > row.max_height) return false;
    return uint32_t{width} / 4 * pages * height <= plane_bytes;
}

// Stops when both bytes are zero, so a pair such as 0x14, 0x00 is still written.
void apply_crtc_list(const uint8_t* pairs) {
    for (; pairs[0] != 0 || pairs[1] != 0; pairs += 2) indexed_write(crtc_index_port, pairs[0], pairs[1]);
}

void record_layout(const ModeDescriptor& row, uint16_t width, uint16_t height, uint16_t pages) {
    VgaState& s = vga_state;
    s.shown_page = 0;
    s.active_page = 0;
    s.window_x = 0;
    s.window_y = 0;
    s.display_start = 0;
    s.active_ptr = FarPointer{0x0000, video_segment};
    s.max_x = static_cast<uint16_t>(width - row.visible_width);
    s.bytes_per_line = static_cast<uint16_t>(width / 4);
    s.max_y = height;
    s.virtual_height = height;
    s.page_size = uint32_t{s.bytes_per_line} * height;
    s.page_count = pages;
    // With 80 bytes by 200 rows, four pages start at 0, 16000, 32000 and 48000; the max_pages
    // check keeps p within the array.
    for (uint16_t p = 0; p < pages; ++p) s.page_offset[p] = static_cast<uint16_t>(p * s.page_size);
}

void clear_video_memory() {
    set_map_mask(0x0F);
    // The counter is 32 bits wide because a 16-bit one could never reach 65536 to end the loop.
    for (uint32_t offset = 0; offset < plane_bytes; offset += 2) vmem_write16(static_cast<uint16_t>(offset), 0);
}

const uint8_t* bios_font(uint8_t table) {
    BiosRegisters regs;
    regs.ax = 0x1130;
    regs.bx = static_cast<uint16_t>(table << 8);
    bios_video(regs);
    return regs.es_bp;
}

}  // namespace

int16_t vga_init_mode(uint16_t mode, uint16_t virtual_width, uint16_t virtual_height, uint16_t pages) {
    const uint16_t width = static_cast<uint16_t>(virtual_width & ~7u);
    if (!layout_accepted(mode, width, virtual_height, pages)) return 0;
    const ModeDescriptor& row = mode_table[mode];

    BiosRegisters set_mode;
    set_mode.ax = 0x0013;
    bios_video(set_mode);

    indexed_write(sequencer_index_port, sequencer_memory_mode, 0x06);  // unchained, planes on their own
    // The sequencer is held in reset while the clock selection changes, then released.
    indexed_write(sequencer_index_port, sequencer_reset, 0x01);
    outb(misc_output_port, row.misc_output);
    indexed_write(sequencer_index_port, sequencer_reset, 0x03);

    crtc_update(crtc_retrace_end, 0x80, 0x00);  // unlock CRTC 0 to 7 for the timing lists
    for (const uint8_t* const* list = row.crtc_lists; *list != nullptr; ++list) apply_crtc_list(*list);

    record_layout(row, width, virtual_height, pages);
    // This register counts in units of two bytes: width 320 gives 40 for an 80-byte line.
    indexed_write(crtc_index_port, crtc_offset, static_cast<uint8_t>(width / 8));

    clear_video_memory();

    vga_state.font[0] = bios_font(3);
    vga_state.font[1] = bios_font(4);
    return -1;
}

int16_t vga_init_default_mode(uint16_t mode) {
    // Checked here as well because the table row is read before vga_init_mode can refuse the mode.
    if (mode >= 8) return 0;
    const ModeDescriptor& row = mode_table[mode];
    return vga_init_mode(mode, row.visible_width, row.visible_height, row.max_pages);
}
