// The text-mode console: the screen while the adapter is in text mode, and the keyboard.
#pragma once
#include <cstddef>
#include <cstdint>

void console_set_attribute(uint8_t attribute);  // foreground in bits 0-3, background in bits 4-6
void console_clear();
void console_set_foreground(uint8_t colour);    // background bits unchanged
void console_print(const char* text);           // \r and \n written as they stand
int console_read_key_echo();                    // the key's character 0-255, or -1 for a key without one
bool console_key_waiting();                     // looks only; the key stays in the buffer
void console_text_mode3();                      // BIOS mode 3: clears the screen, normal attribute

// Where the console's text appears: the host provides it (its terminal, say). Without one the text
// goes nowhere.
struct ConsoleDevice {
    void (*write)(const char* text, size_t size);
    void (*set_colours)(uint8_t attribute);
    void (*clear_screen)();
};
void console_set_device(const ConsoleDevice* device);
