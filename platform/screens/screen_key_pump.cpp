#include "platform/screens/screen_key_pump.h"

#include <chrono>
#include <thread>

#include "platform/host/stop_request.h"

namespace {
constexpr std::chrono::milliseconds key_wait_interval{10};
}  // namespace

bool pump_screen_keys(Screen& screen, KeyboardPump terminal, bool wait) {
    for (;;) {
        bool came = false;
        for (int key : screen.take_keys()) {
            keyboard_push(key);
            came = true;
        }
        if (terminal != nullptr) {
            terminal(false);
        }
        // Only called with an empty buffer, so a waiting key came from the terminal just now.
        if (!wait || came || stop_requested() || keyboard_key_waiting()) {
            return true;
        }
        std::this_thread::sleep_for(key_wait_interval);
    }
}
