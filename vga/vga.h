// Planar 256-colour VGA graphics library: tweaked unchained modes with a virtual screen in pages.
#pragma once
#include <cstdint>

struct FarPointer {
    uint16_t offset = 0;
    uint16_t segment = 0;
};

struct ModeDescriptor {
    uint8_t misc_output;
    uint8_t max_pages;
    uint16_t visible_width;
    uint16_t visible_height;
    uint16_t max_width;
    uint16_t max_height;
    const uint8_t* const* crtc_lists;  // (index, value) pairs ended by (0, 0); list of lists ended by null
};

struct VgaState {
    uint16_t bytes_per_line;
    uint16_t virtual_height;
    uint16_t page_count;
    uint16_t page_offset[4];
    // Wider than the other fields: a one-page layout of exactly 65536 bytes per plane is accepted,
    // and its page clear must cover the whole window rather than nothing.
    uint32_t page_size;
    uint16_t shown_page;
    uint16_t active_page;
    FarPointer active_ptr;
    uint16_t window_x;
    uint16_t window_y;
    uint16_t display_start;
    uint16_t max_x;
    uint16_t max_y;
    const uint8_t* font[2];
};

extern VgaState vga_state;
extern const ModeDescriptor mode_table[8];
extern const uint8_t left_edge_mask[4];
extern const uint8_t right_edge_mask[4];
extern const uint8_t nibble_reverse[16];

// Mode set-up: -1 when set up, 0 when refused.
int16_t vga_init_mode(uint16_t mode, uint16_t virtual_width, uint16_t virtual_height, uint16_t pages);
int16_t vga_init_default_mode(uint16_t mode);

// Pages, window, retrace, DAC.
void vga_clear_page(uint8_t colour);
void vga_select_page(uint16_t page);
uint16_t vga_selected_page();
void vga_show_page(uint16_t page, uint8_t wait);
uint16_t vga_shown_page();
// Returns just after the start of the retrace that takes the new origin over; a refused origin
// returns at once. The origin is also kept in window_x/window_y for the two queries below.
void vga_scroll_to(uint16_t page, uint16_t x, uint16_t y);
uint16_t vga_scroll_x();
uint16_t vga_scroll_y();
void vga_wait_retrace();
void vga_dac_set(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void vga_dac_get(uint8_t index, uint16_t* red, uint16_t* green, uint16_t* blue);
void vga_palette_load(const uint8_t* palette, uint8_t first, uint8_t last, uint16_t wait);
void vga_palette_save(uint8_t* palette, uint8_t first, uint8_t last);

// Points, blocks and lines.
void vga_plot(int16_t x, int16_t y, int16_t colour);
int16_t vga_peek(int16_t x, int16_t y);
void vga_fill_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void vga_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

// Blits and latch copies.
void vga_blit(const uint8_t* image, int16_t x, int16_t y, int16_t width, int16_t height);
void vga_blit_masked(const uint8_t* image, int16_t x, int16_t y, int16_t width, int16_t height);
void vga_copy_page(int16_t source_page, int16_t destination_page);
int16_t vga_copy_rect(int16_t source_page, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int16_t destination_page, int16_t destination_x, int16_t destination_y);

// Text in the 8x8 font.
void vga_glyph(int16_t code, int16_t x, int16_t y, int16_t foreground, int16_t background);
void vga_glyph_over(int16_t code, int16_t x, int16_t y, int16_t foreground);
void vga_text(const uint8_t* text, int16_t max_length, int16_t x, int16_t y, int16_t foreground,
              int16_t background);
void vga_text_over(const uint8_t* text, int16_t max_length, int16_t x, int16_t y, int16_t foreground);
void vga_set_font(const uint8_t* glyphs, int16_t half);
