// What a key pressed in the window means: a key for the program's keyboard buffer, or one of
// the window's own keys, which the program never sees.
#pragma once
#include <SDL.h>

enum class WindowKeyKind {
    none,        // a modifier on its own, or a release: nothing reaches the buffer
    program,     // goes to the keyboard buffer: code is a character or keyboard_no_character
    fullscreen,  // Alt+Enter, F11
    screenshot,  // F12
};

struct WindowKey {
    WindowKeyKind kind = WindowKeyKind::none;
    int code = 0;
};

// The key as a PC keyboard with the US layout delivers it to the BIOS: letters with Shift or
// Caps Lock in capitals, Ctrl+letter as 1-26, Enter 13, Escape 27, Backspace 8, Tab 9.
WindowKey window_key(SDL_Keycode key, Uint16 modifiers);
