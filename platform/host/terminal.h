// The terminal the program runs in: its modes while the program runs, colours in ANSI SGR,
// keys decoded from what the terminal sends, and the terminal left exactly as it was found.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/machine/console.h"

// Saves the terminal's modes; keys then arrive one by one, unechoed, Enter as 13. The saved state
// comes back at every end of the process (return from main or exit; signals.h for the signals).
void terminal_prepare();
// Modes, colours and the terminal's own screen back as they were. Safe to call more than once,
// and without terminal_prepare.
void terminal_restore();
// The same for a process that a signal ends at once, from its handler: async-signal-safe, and
// nothing more is written to the terminal after it.
void terminal_release();

// The picture screen (the alternate screen, cursor hidden) for drawing the show on, and back to
// the terminal's own screen as it was. terminal_restore() leaves it too.
void terminal_enter_picture_screen();
void terminal_leave_picture_screen();

// A stop of the program (Ctrl+Z): the terminal as it was found (modes, colours, its own screen
// with the cursor shown) while stop() runs, which returns once the program continues; then the
// program's modes, colours and picture screen again. Nothing is written to the terminal meanwhile.
void terminal_stopped_while(void (*stop)());
// After a stop the program did not see coming (SIGSTOP): its modes, colours and picture screen
// again, as the shell may have changed them.
void terminal_take_back();
// How many times the terminal was taken back after a stop: each time the screen may have lost
// what was drawn on it, so a picture on it is to be drawn whole again.
unsigned terminal_continues();

// Fills the keyboard buffer from standard input (a KeyboardPump): whole keys from a terminal;
// from anything else one byte a key, and only when the program waits for one.
// A wait for a key ends early when a stop is requested (stop_request.h).
bool terminal_pump_keys(bool wait);
// The same for a pump that watches other sources too (a window's keys), so it never blocks: what
// standard input has ready now; from input that is no terminal one byte, and only when the program
// waits for a key (program_waits). False once input has ended, which then only means that nothing
// more comes from it.
bool terminal_pump_ready_keys(bool program_waits);

void terminal_write(const char* text, size_t size);  // to standard output, as it stands
// Text to standard output, its line breaks as a terminal or a pipe or file takes them (line_breaks.h).
void terminal_write_text(const char* text, size_t size);
// Text to come starts a line of its own: a line break unless the line written on is empty.
void terminal_start_line();
void terminal_set_colours(uint8_t attribute);  // only when standard output is a terminal
void terminal_reset_colours();                 // the terminal's own colours, where they were changed
// A terminal's screen cleared, the cursor home. A pipe or a file cannot be cleared: the text
// after it starts a line of its own there.
void terminal_clear_screen();

// The console's text on this terminal: terminal_write_text, terminal_set_colours, terminal_clear_screen.
extern const ConsoleDevice terminal_console;

// The SGR sequence for a text attribute: foreground bits 0-3, background bits 4-6.
std::string terminal_colour_sequence(uint8_t attribute);

// Decodes the first key of bytes a terminal sent. Returns the bytes it takes (0: more are needed,
// unless complete says that nothing more is coming) and sets key to its character or
// keyboard_no_character (escape sequences, Alt combinations, multi-byte characters).
size_t terminal_decode_key(const unsigned char* bytes, size_t count, bool complete, int& key);
