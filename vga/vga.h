// Planar 256-colour VGA graphics library: tweaked unchained modes with a virtual screen in pages.
//
// Results: vga_init_mode and vga_copy_rect tell whether they acted, vga_peek and the queries return
// a value, and nothing else reports anything. Only a page number or a window origin is tested: one
// out of range makes the operation return at once, with no register access, no wait and no change
// of state. All other arguments are taken as they come.
// Clipping: none. Pixel (x, y) of a page is the plane byte page start + y × bytes_per_line + x / 4,
// with x and y taken as unsigned 16-bit values and the sum wrapping at 65536. An x past the virtual
// width runs on into the rows below, a y past the last row into the plane memory after the page,
// and a negative coordinate lands far away; copies and the page clear wrap the same way.
// Only the DAC operations and vga_wait_retrace may come before the first vga_init_mode.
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

// Mode set-up: -1 when set up, 0 when refused. The width is rounded down to a multiple of 8; refused
// are a mode past 7, pages 0 or past max_pages, a width or height outside the mode's visible to max
// range, and width / 4 × pages × height over 65536. A refusal touches nothing. A set-up clears all
// four planes, loads the default DAC palette, and selects and shows page 0 at the origin.
int16_t vga_init_mode(uint16_t mode, uint16_t virtual_width, uint16_t virtual_height, uint16_t pages);
// The mode's visible size with max_pages, which every mode accepts: -1; 0 for a mode past 7.
int16_t vga_init_default_mode(uint16_t mode);

// Pages, window, retrace, DAC.
// page_size bytes of all four planes from the active page's start; the Map Mask stays 0x0F.
void vga_clear_page(uint8_t colour);
void vga_select_page(uint16_t page);  // a page >= page_count is ignored
uint16_t vga_selected_page();
// The page at the origin last scrolled to, the panning kept; with wait, the start address is
// written outside a retrace and the call returns at the start of the next one.
void vga_show_page(uint16_t page, uint8_t wait);
uint16_t vga_shown_page();
// Returns just after the start of the retrace that takes the new origin over; a refused origin
// returns at once. The origin is also kept in window_x/window_y for the two queries below. y may be
// max_y, the virtual height: the window then starts below the page and shows the plane memory after
// it, wrapping at 65536 to the plane's start.
void vga_scroll_to(uint16_t page, uint16_t x, uint16_t y);
uint16_t vga_scroll_x();
uint16_t vga_scroll_y();
void vga_wait_retrace();  // returns at the start of a retrace; one in progress is waited out
// The DAC keeps the low 6 bits of each component. None of these waits, except a load with wait,
// which begins at the start of a retrace. The runs move entries first to last from the buffer's
// start; first > last moves nothing.
void vga_dac_set(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void vga_dac_get(uint8_t index, uint16_t* red, uint16_t* green, uint16_t* blue);
void vga_palette_load(const uint8_t* palette, uint8_t first, uint8_t last, uint16_t wait);
void vga_palette_save(uint8_t* palette, uint8_t first, uint8_t last);

// Points, blocks and lines, in the active page; colours keep their low 8 bits. Rectangles and
// lines take their corners or ends in either order, both included.
void vga_plot(int16_t x, int16_t y, int16_t colour);
int16_t vga_peek(int16_t x, int16_t y);  // 0-255
void vga_fill_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void vga_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

// Blits and latch copies.
// A row-major image into the active page; a height below 1 or a width of 0 draws nothing. Image
// positions count in 16 bits, so an image holds at most 65536 bytes. The masked blit skips colour 0.
void vga_blit(const uint8_t* image, int16_t x, int16_t y, int16_t width, int16_t height);
void vga_blit_masked(const uint8_t* image, int16_t x, int16_t y, int16_t width, int16_t height);
// Does nothing when a page is out of range or both are the same.
void vga_copy_page(int16_t source_page, int16_t destination_page);
// 1 after the copy; 0, with nothing written and no register touched, when a page is out of range
// or x1 and destination_x differ mod 4 (the latches keep each pixel in its plane). The corners are
// not reordered: x1 <= x2 and y1 <= y2 are the caller's. Overlapping copies give what the order
// gives: the edge columns first, then the middle row by row, each top to bottom, left to right.
int16_t vga_copy_rect(int16_t source_page, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int16_t destination_page, int16_t destination_x, int16_t destination_y);

// Text in the 8x8 font, in the active page: codes and colours keep their low 8 bits, codes 0-127
// from font[0] and 128-255 from font[1]. The _over forms leave the clear pixels as they are. A
// string stops at its NUL or after max_length characters; x steps by 8 and never starts a new line.
void vga_glyph(int16_t code, int16_t x, int16_t y, int16_t foreground, int16_t background);
void vga_glyph_over(int16_t code, int16_t x, int16_t y, int16_t foreground);
void vga_text(const uint8_t* text, int16_t max_length, int16_t x, int16_t y, int16_t foreground,
              int16_t background);
void vga_text_over(const uint8_t* text, int16_t max_length, int16_t x, int16_t y, int16_t foreground);
// An even half replaces font[0], an odd one font[1]; the table is used in place until the next
// mode set-up fetches the ROM font again.
void vga_set_font(const uint8_t* glyphs, int16_t half);
