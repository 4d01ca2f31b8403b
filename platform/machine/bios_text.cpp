// The video BIOS's text services: the cursor it keeps, scrolling a window, writing characters and
// the teletype, on the 80 x 25 text buffer at 0xB800.
#include "platform/machine/bios_text.h"

#include "platform/machine/ports.h"
#include "platform/machine/video_memory.h"

namespace {
constexpr uint8_t columns = 80;
constexpr uint8_t rows = 25;
constexpr uint8_t last_row = rows - 1;
constexpr uint8_t last_column = columns - 1;

// The cursor of page 0, as the BIOS data area keeps it.
uint8_t cursor_row = 0;
uint8_t cursor_column = 0;

uint8_t high_byte(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t low_byte(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }

uint16_t cell_offset(uint8_t row, uint8_t column) { return static_cast<uint16_t>((row * columns + column) * 2); }

void write_crtc(uint8_t index, uint8_t value) { outw(0x3D4, static_cast<uint16_t>(value << 8 | index)); }

void set_cursor(uint8_t row, uint8_t column) {
    cursor_row = row;
    cursor_column = column;
    const auto location = static_cast<uint16_t>(row * columns + column);
    write_crtc(0x0E, high_byte(location));
    write_crtc(0x0F, low_byte(location));
}

// Rows top to bottom of columns left to right move up by lines (0: all of them), the rows left
// at the bottom spaces in the attribute. The window is cut to the screen.
void scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    if (bottom > last_row) bottom = last_row;
    if (right > last_column) right = last_column;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
    const auto blank = static_cast<uint16_t>(attribute << 8 | ' ');
    for (int row = top; row <= bottom; ++row) {
        const int source = row + lines;
        for (int column = left; column <= right; ++column) {
            const uint16_t to = cell_offset(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
            if (source > bottom) {
                far_write16(text_segment, to, blank);
                continue;
            }
            const uint16_t from = cell_offset(static_cast<uint8_t>(source), static_cast<uint8_t>(column));
            far_write(text_segment, to, far_read(text_segment, from));
            far_write(text_segment, static_cast<uint16_t>(to + 1), far_read(text_segment, static_cast<uint16_t>(from + 1)));
        }
    }
}

void write_characters(uint8_t code, uint8_t attribute, uint16_t count) {
    const uint16_t first = cell_offset(cursor_row, cursor_column);
    for (uint16_t k = 0; k < count; ++k)
        far_write16(text_segment, static_cast<uint16_t>(first + 2 * k), static_cast<uint16_t>(attribute << 8 | code));
}

// The teletype's line feed to the given column: below the last row the screen moves up, and the
// new row takes the attribute of the cell the cursor then stands on.
void teletype_line_feed(uint8_t column) {
    if (cursor_row < last_row) {
        set_cursor(static_cast<uint8_t>(cursor_row + 1), column);
        return;
    }
    set_cursor(cursor_row, column);
    const uint8_t attribute = far_read(text_segment, static_cast<uint16_t>(cell_offset(cursor_row, column) + 1));
    scroll_up(1, attribute, 0, 0, last_row, last_column);
}

void teletype(uint8_t code) {
    switch (code) {
    case 0x07: return;
    case 0x08:
        if (cursor_column > 0) set_cursor(cursor_row, static_cast<uint8_t>(cursor_column - 1));
        return;
    case 0x0A: teletype_line_feed(cursor_column); return;
    case 0x0D: set_cursor(cursor_row, 0); return;
    default: break;
    }
    far_write(text_segment, cell_offset(cursor_row, cursor_column), code);
    if (cursor_column < last_column)
        set_cursor(cursor_row, static_cast<uint8_t>(cursor_column + 1));
    else
        teletype_line_feed(0);
}
}  // namespace

void bios_text_service(BiosRegisters& regs) {
    switch (high_byte(regs.ax)) {
    case 0x02: set_cursor(high_byte(regs.dx), low_byte(regs.dx)); break;
    case 0x03: regs.dx = static_cast<uint16_t>(cursor_row << 8 | cursor_column); break;
    case 0x06:
        scroll_up(low_byte(regs.ax), high_byte(regs.bx), high_byte(regs.cx), low_byte(regs.cx), high_byte(regs.dx),
                  low_byte(regs.dx));
        break;
    case 0x09: write_characters(low_byte(regs.ax), low_byte(regs.bx), regs.cx); break;
    case 0x0E: teletype(low_byte(regs.ax)); break;
    default: break;
    }
}

void bios_home_cursor() { set_cursor(0, 0); }
