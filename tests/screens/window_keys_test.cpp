/*
 * Checks window_key as a table: each row gives an SDL key with its modifiers, and the kind and
 * code that must come back. No window or event queue is needed, since the function is called
 * directly.
 */
#include "platform/screens/window_keys.h"

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"

namespace {

struct KeyCase {
    SDL_Keycode key;
    Uint16 modifiers;
    WindowKeyKind kind;
    // Compared for every row, so kinds other than program must come back with 0.
    int code;
};

TEST(WindowKey, KeysReachTheProgramAsAPcKeyboardTypesThem) {
    const WindowKeyKind program = WindowKeyKind::program;
    // Caps Lock and Shift cancel out on a letter, so y with both is 'y' again. Ctrl+C gives 3, C's
    // place in the alphabet. Arrows, F1 and Alt+N still go to the program, but with
    // keyboard_no_character in place of a character.
    const KeyCase cases[] = {
        {SDLK_y, KMOD_NONE, program, 'y'},
        {SDLK_y, KMOD_LSHIFT, program, 'Y'},
        {SDLK_y, KMOD_CAPS, program, 'Y'},
        {SDLK_y, KMOD_CAPS | KMOD_RSHIFT, program, 'y'},
        {SDLK_c, KMOD_LCTRL, program, 3},
        {SDLK_1, KMOD_NONE, program, '1'},
        {SDLK_1, KMOD_LSHIFT, program, '!'},
        {SDLK_SLASH, KMOD_RSHIFT, program, '?'},
        {SDLK_QUOTE, KMOD_LSHIFT, program, '"'},
        {SDLK_SPACE, KMOD_NONE, program, ' '},
        {SDLK_RETURN, KMOD_NONE, program, 13},
        {SDLK_KP_ENTER, KMOD_NONE, program, 13},
        {SDLK_ESCAPE, KMOD_NONE, program, 27},
        {SDLK_BACKSPACE, KMOD_NONE, program, 8},
        {SDLK_TAB, KMOD_NONE, program, 9},
        {SDLK_UP, KMOD_NONE, program, keyboard_no_character},
        {SDLK_F1, KMOD_NONE, program, keyboard_no_character},
        {SDLK_n, KMOD_LALT, program, keyboard_no_character},
        {SDLK_LSHIFT, KMOD_LSHIFT, WindowKeyKind::none, 0},
        {SDLK_RCTRL, KMOD_RCTRL, WindowKeyKind::none, 0},
        // The window's own keys never reach the program.
        {SDLK_F11, KMOD_NONE, WindowKeyKind::fullscreen, 0},
        {SDLK_RETURN, KMOD_LALT, WindowKeyKind::fullscreen, 0},
        {SDLK_RETURN, KMOD_RALT, WindowKeyKind::fullscreen, 0},
        {SDLK_F12, KMOD_NONE, WindowKeyKind::screenshot, 0},
        {SDLK_F12, KMOD_LSHIFT, WindowKeyKind::screenshot, 0},
    };
    for (const KeyCase& c : cases) {
        const WindowKey key = window_key(c.key, c.modifiers);
        // EXPECT lets the remaining rows run after a mismatch, and the message names the key that
        // failed.
        EXPECT_EQ(key.kind, c.kind) << SDL_GetKeyName(c.key) << " modifiers " << c.modifiers;
        EXPECT_EQ(key.code, c.code) << SDL_GetKeyName(c.key) << " modifiers " << c.modifiers;
    }
}

}  // namespace
