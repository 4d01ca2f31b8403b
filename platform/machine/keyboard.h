// The keyboard buffer, as the BIOS keeps it: keys typed wait here until the program reads them.
// The host fills it (the terminal, a window, a script) through the pump it installs.
#pragma once

constexpr int keyboard_no_character = -1;  // a key that yields no character: arrows, function keys

// Fetches what the host has typed into the buffer. With wait set it blocks until at least one
// key has come; it returns false when no key can come any more.
using KeyboardPump = bool (*)(bool wait);

void keyboard_set_pump(KeyboardPump pump);  // null: no host input
void keyboard_push(int key);                // a character 0-255 or keyboard_no_character; dropped when full
bool keyboard_key_waiting();                // looks only; the key stays in the buffer
int keyboard_read_key();                    // waits for a key; keyboard_no_character once input has ended
void keyboard_clear();                      // forgets every waiting key
