#include "platform/screens/screen_key_pump.h"

#include "platform/host/stop_request.h"
#include "platform/machine/vga_adapter.h"

bool pump_screen_keys(Screen& screen, ReadyKeys terminal, bool wait) {
    for (;;) {
        bool came = false;
        for (int key : screen.take_keys()) {
            keyboard_push(key);
            came = true;
        }
        if (terminal != nullptr) {
            terminal(wait);
        }
        // Only called with an empty buffer, so a waiting key came from the terminal just now.
        if (!wait || came || stop_requested() || keyboard_key_waiting()) {
            return true;
        }
        vga_adapter.advance_frame();
    }
}
