// The keyboard pump while a screen with keys of its own is open: keys typed in the screen and in
// the terminal both reach the program's keyboard buffer, in the order each source delivered them.
#pragma once
#include "platform/machine/keyboard.h"
#include "platform/screens/screen.h"

// What standard input has ready, taken without waiting (terminal_pump_ready_keys); program_waits
// says that the program waits for a key. False once that input has ended.
using ReadyKeys = bool (*)(bool program_waits);

// With wait set, returns only once a key has come from either source, or a stop was requested.
// Meanwhile the machine runs on a frame between two looks, as a PC does while its program waits:
// the cursor blinks, and the live screen holds the pace and acts on a stop request as each frame
// begins. Terminal input that has ended only gives nothing more: the screen's keys can still come.
bool pump_screen_keys(Screen& screen, ReadyKeys terminal, bool wait);
