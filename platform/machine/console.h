// The text-mode console: the screen while the adapter is in text mode, and the keyboard.
//
// The text goes onto the adapter's text buffer through the video BIOS (bios.h), as a console that
// writes its characters in the attribute in force does it: each character at the cursor, the
// cursor on to the next column and to the next row after column 79; \r to column 0, \n a row
// down in the same column; \b and \a as the BIOS teletype treats them. Below row 24 the screen
// scrolls up a line, the new one spaces in the attribute in force. The hardware cursor follows.
#pragma once
#include <cstddef>
#include <cstdint>

void console_set_attribute(uint8_t attribute);  // foreground in bits 0-3, background in bits 4-6
void console_clear();                           // every cell a space in the attribute, cursor home
void console_set_foreground(uint8_t colour);    // background bits unchanged
void console_print(const char* text);           // \r and \n written as they stand
int console_read_key_echo();                    // the key's character 0-255, or -1 for a key without one
bool console_key_waiting();                     // looks only; the key stays in the buffer
void console_text_mode3();                      // BIOS mode 3: clears the screen, normal attribute

// Where the console's text appears besides the screen: the host provides it (its terminal, say),
// and gets the same text, colours and clears.
struct ConsoleDevice {
    void (*write)(const char* text, size_t size);
    void (*set_colours)(uint8_t attribute);
    void (*clear_screen)();
};
void console_set_device(const ConsoleDevice* device);
