#include "platform/machine/console.h"

#include <cstring>

#include "platform/machine/bios.h"
#include "platform/machine/keyboard.h"

namespace {
constexpr uint8_t normal_attribute = 7;
uint8_t current_attribute = normal_attribute;
const ConsoleDevice* device = nullptr;

void write(const char* text, size_t size) {
    if (device != nullptr) device->write(text, size);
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
        const char character = static_cast<char>(key);
        write(&character, 1);
    }
    return key;
}

bool console_key_waiting() {
    return keyboard_key_waiting();
}

void console_text_mode3() {
    BiosRegisters regs;
    regs.ax = 0x0003;
    bios_video(regs);
    console_set_attribute(normal_attribute);
    console_clear();
}
