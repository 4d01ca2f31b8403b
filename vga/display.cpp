// Pages, the displayed window, the retrace wait and the page clear.
#include "platform/machine/video_memory.h"
#include "vga/address.h"
#include "vga/registers.h"
#include "vga/vga.h"

namespace {

// Low byte first: a start address written in two halves is only whole once High has been written.
void write_start_address(uint16_t start) {
    indexed_write(crtc_index_port, crtc_start_low, static_cast<uint8_t>(start & 0xFF));
    indexed_write(crtc_index_port, crtc_start_high, static_cast<uint8_t>(start >> 8));
}

}  // namespace

void vga_wait_retrace() { wait_for_status_start(status_vertical_retrace); }

void vga_select_page(uint16_t page) {
    if (page >= vga_state.page_count) return;
    vga_state.active_page = page;
    vga_state.active_ptr.offset = vga_state.page_offset[page];
}

uint16_t vga_selected_page() { return vga_state.active_page; }

uint16_t vga_shown_page() { return vga_state.shown_page; }

void vga_show_page(uint16_t page, uint8_t wait) {
    if (page >= vga_state.page_count) return;
    vga_state.shown_page = page;
    const uint16_t start = static_cast<uint16_t>(vga_state.page_offset[page] + vga_state.display_start);
    if (wait) wait_while_status(status_vertical_retrace);
    write_start_address(start);
    if (wait) wait_until_status(status_vertical_retrace);
}

void vga_scroll_to(uint16_t page, uint16_t x, uint16_t y) {
    if (page >= vga_state.page_count || y > vga_state.max_y || x > vga_state.max_x) return;
    vga_state.display_start = static_cast<uint16_t>(row_offset(y) + (x >> 2));
    vga_state.shown_page = page;
    vga_state.window_x = x;
    vga_state.window_y = y;
    const uint16_t start = static_cast<uint16_t>(vga_state.display_start + vga_state.page_offset[page]);

    // The start address is latched at the start of retrace: write it outside one, then wait for the
    // retrace that takes it over and set the panning for that same frame.
    wait_while_status(status_vertical_retrace);
    write_start_address(start);
    wait_until_status(status_vertical_retrace);
    // The status read that ended the wait left the attribute flip-flop at its index state.
    outb(attribute_port, attribute_panning_with_display_on);
    outb(attribute_port, static_cast<uint8_t>((x & 3) * 2));
}

uint16_t vga_scroll_x() { return vga_state.window_x; }

uint16_t vga_scroll_y() { return vga_state.window_y; }

void vga_clear_page(uint8_t colour) {
    set_map_mask(0x0F);
    const uint16_t both_bytes = static_cast<uint16_t>(colour * 0x0101);
    uint16_t offset = vga_state.active_ptr.offset;
    for (uint32_t stores = vga_state.page_size / 2; stores != 0; --stores) {
        vmem_write16(offset, both_bytes);
        offset = static_cast<uint16_t>(offset + 2);
    }
}
