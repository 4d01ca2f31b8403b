/*
 * Turns console calls into terminal output and keyboard reads. The current attribute is kept here,
 * so that a change of foreground can keep the background.
 */
#include "platform/console.h"

#include <cstring>

#include "platform/bios.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace {
constexpr uint8_t normal_attribute = 7;
uint8_t current_attribute = normal_attribute;
}  // namespace

void console_set_attribute(uint8_t attribute) {
    current_attribute = attribute;
    terminal_set_colours(current_attribute);
}

void console_clear() {
    terminal_clear_screen();
}

void console_set_foreground(uint8_t colour) {
    // The high four bits stay: attribute 0x17 with colour 12 becomes 0x1C.
    current_attribute = static_cast<uint8_t>((current_attribute & 0xF0) | (colour & 0x0F));
    terminal_set_colours(current_attribute);
}

void console_print(const char* text) {
    terminal_write(text, std::strlen(text));
}

int console_read_key_echo() {
    const int key = keyboard_read_key();
    // The no-character value is returned without an echo.
    if (key != keyboard_no_character) {
        const char character = static_cast<char>(key);
        terminal_write(&character, 1);
    }
    return key;
}

bool console_key_waiting() {
    return keyboard_key_waiting();
}

void console_text_mode3() {
    BiosRegisters regs;
    // Function 0 in the high byte sets the video mode, 3 in the low byte.
    regs.ax = 0x0003;
    bios_video(regs);
    console_set_attribute(normal_attribute);
    console_clear();
}
