/*
 * Turns one SDL key press and its modifiers into a WindowKey, keeping no state between calls.
 * window_key() tests from the special to the general and the first match decides: the window's own
 * keys, lone modifiers, keys with a fixed code, Alt combinations, letters, then other printable
 * characters. What is left reaches the program as a key without a character.
 */
#include "platform/screens/window_keys.h"

#include <cstring>

#include "platform/machine/keyboard.h"

namespace {

// US layout: the character Shift gives on each unshifted key that is not a letter.
char shifted(char plain) {
    // The two strings pair by position: '2' at index 2 gives '@'. A character not listed, such as
    // a space, stays as it is.
    static const char plain_keys[] = "`1234567890-=[]\\;',./";
    static const char shifted_keys[] = "~!@#$%^&*()_+{}|:\"<>?";
    const char* at = std::strchr(plain_keys, plain);
    return at == nullptr ? plain : shifted_keys[at - plain_keys];
}

bool is_modifier(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT:
    case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK: case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

WindowKey program_key(int code) { return {WindowKeyKind::program, code}; }

}  // namespace

WindowKey window_key(SDL_Keycode key, Uint16 modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool caps = (modifiers & KMOD_CAPS) != 0;
    // Tested before the plain Enter below, which would otherwise turn Alt+Enter into 13.
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        return {WindowKeyKind::fullscreen, 0};
    }
    if (key == SDLK_F12) {
        return {WindowKeyKind::screenshot, 0};
    }
    // Without this, Shift pressed alone would fall through to the end and reach the program as a
    // key.
    if (is_modifier(key)) {
        return {};
    }
    switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return program_key(13);
    case SDLK_ESCAPE: return program_key(27);
    case SDLK_BACKSPACE: return program_key(8);
    case SDLK_TAB: return program_key(9);
    default: break;
    }
    if (alt) {
        return program_key(keyboard_no_character);  // the BIOS gives Alt combinations no character
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        if (ctrl) {
            // Ctrl+C: 'c' - 'a' is 2, plus 1 gives 3.
            return program_key(static_cast<int>(key - SDLK_a) + 1);
        }
        // Shift and Caps Lock cancel each other: both together give a small letter.
        const bool capital = shift != caps;
        return program_key(static_cast<int>(capital ? key - SDLK_a + 'A' : key));
    }
    if (key >= SDLK_SPACE && key < 127) {
        const char plain = static_cast<char>(key);
        return program_key(static_cast<unsigned char>(shift ? shifted(plain) : plain));
    }
    return program_key(keyboard_no_character);
}
