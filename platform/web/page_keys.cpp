/*
 * Empties the page's key queue into the keyboard, and when asked to wait runs the machine frame by
 * frame until a key has come.
 */
#include "platform/web/page_keys.h"

#include "platform/machine/keyboard.h"
#include "platform/machine/vga_adapter.h"
#include "platform/web/page.h"

bool page_keys_pump(bool wait) {
    for (;;) {
        bool came = false;
        for (int key = page_take_key(); key != page_no_key; key = page_take_key()) {
            keyboard_push(key);
            came = true;
        }
        if (came || !wait) return true;
        vga_adapter.advance_frame();
    }
}
