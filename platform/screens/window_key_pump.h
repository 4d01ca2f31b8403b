// The keyboard pump while the window is open: keys typed in the window and in the terminal both
// reach the program's keyboard buffer, in the order each source delivered them.
#pragma once
#include "platform/keyboard.h"
#include "platform/screens/window_screen.h"

// With wait set, returns only once a key has come from either source (or the window was asked
// to close, which the caller looks at). The terminal is only ever looked at, never waited on.
bool pump_window_keys(WindowScreen& window, KeyboardPump terminal, bool wait);
