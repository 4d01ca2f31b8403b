/*
 * Text goes whole to the host's device first, if one is set, then character by character through
 * BIOS calls onto the adapter's screen. The cursor is not kept here but read from the BIOS where a
 * step needs it. What is kept is the attribute in force, which goes along with the writes, scrolls
 * and clears, and the device.
 */
#include "platform/machine/console.h"

#include <cstring>

#include "platform/machine/bios.h"
#include "platform/machine/keyboard.h"

namespace {
constexpr uint8_t normal_attribute = 7;
constexpr uint8_t last_row = 24;
constexpr uint8_t last_column = 79;
uint8_t current_attribute = normal_attribute;
const ConsoleDevice* device = nullptr;

struct Cursor {
    uint8_t row;
    uint8_t column;
};

Cursor cursor() {
    const uint16_t position = bios_video_call(0x0300).dx;
    return {static_cast<uint8_t>(position >> 8), static_cast<uint8_t>(position & 0xFF)};
}

void move_cursor(Cursor to) { bios_video_call(0x0200, 0, 0, static_cast<uint16_t>(to.row << 8 | to.column)); }

// A row down; at the last row the screen moves up instead, the new row in the attribute in force.
void line_feed(Cursor at) {
    if (at.row < last_row) {
        move_cursor({static_cast<uint8_t>(at.row + 1), at.column});
        return;
    }
    // AL=1 scrolls by one line and BH is the attribute; CX=0 to DX=0x184F (row 24, column 79) is
    // the whole screen.
    bios_video_call(0x0601, static_cast<uint16_t>(current_attribute << 8), 0x0000, last_row << 8 | last_column);
    move_cursor(at);
}

void put_character(char character) {
    const auto code = static_cast<uint8_t>(character);
    switch (code) {
    case '\a':
    case '\b':
    case '\r': bios_video_call(static_cast<uint16_t>(0x0E00 | code)); return;
    case '\n': line_feed(cursor()); return;
    default: break;
    }
    // Service 0x09 sets the attribute too, where the teletype would keep the cell's old one, but
    // it leaves the cursor, which is moved on below.
    bios_video_call(static_cast<uint16_t>(0x0900 | code), current_attribute, 1);
    const Cursor at = cursor();
    if (at.column < last_column) {
        move_cursor({at.row, static_cast<uint8_t>(at.column + 1)});
    } else {
        line_feed({at.row, 0});
    }
}

void write(const char* text, size_t size) {
    if (device != nullptr) device->write(text, size);
    for (size_t k = 0; k < size; ++k) put_character(text[k]);
}
}  // namespace

void console_set_device(const ConsoleDevice* console_device) {
    device = console_device;
}

void console_set_attribute(uint8_t attribute) {
    current_attribute = attribute;
    if (device != nullptr) device->set_colours(current_attribute);
}

void console_clear() {
    if (device != nullptr) device->clear_screen();
    bios_video_call(0x0600, static_cast<uint16_t>(current_attribute << 8), 0x0000, last_row << 8 | last_column);
    move_cursor({0, 0});
}

void console_set_foreground(uint8_t colour) {
    console_set_attribute(static_cast<uint8_t>((current_attribute & 0xF0) | (colour & 0x0F)));
}

void console_print(const char* text) {
    write(text, std::strlen(text));
}

int console_read_key_echo() {
    const int key = keyboard_read_key();
    if (key != keyboard_no_character) {
        // A key of 128-255 may become a negative char; put_character() casts it back to the same
        // code.
        const char character = static_cast<char>(key);
        write(&character, 1);
    }
    return key;
}

bool console_key_waiting() {
    return keyboard_key_waiting();
}

void console_text_mode3() {
    bios_video_call(0x0003);
    // Before the clear, which fills the cells with this attribute. The clear also reaches the
    // device, which the mode set alone does not.
    console_set_attribute(normal_attribute);
    console_clear();
}
