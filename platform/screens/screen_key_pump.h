// The keyboard pump while a screen with keys of its own is open: keys typed in the screen and in
// the terminal both reach the program's keyboard buffer, in the order each source delivered them.
#pragma once
#include "platform/machine/keyboard.h"
#include "platform/screens/screen.h"

// With wait set, returns only once a key has come from either source, or a stop was requested.
// The terminal is only ever looked at, never waited on.
bool pump_screen_keys(Screen& screen, KeyboardPump terminal, bool wait);
