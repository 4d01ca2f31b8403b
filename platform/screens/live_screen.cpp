#include "platform/screens/live_screen.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "platform/screens/live_screen_sink.h"
#include "platform/screens/terminal_screen.h"
#include "platform/screens/window_key_pump.h"
#include "platform/terminal.h"
#include "platform/vga_adapter.h"

namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t ending_signal_count = sizeof ending_signals / sizeof ending_signals[0];

LiveScreenSink* live_screen = nullptr;
struct sigaction previous_actions[ending_signal_count];

bool pump_keys(bool wait) {
    if (!live_screen->window().is_open()) {
        return terminal_pump_keys(wait);
    }
    const bool more = pump_window_keys(live_screen->window(), terminal_pump_keys, wait);
    live_screen->stop_if_asked();
    return more;
}

void finish() {
    live_screen->display_off();
    for (const std::string& screenshot : live_screen->window().screenshots()) {
        const std::string line = "Screenshot: " + screenshot + "\r\n";
        terminal_write(line.data(), line.size());
    }
}

// Async-signal-safe. With no screen showing (or at a second signal) the program ends here: the
// terminal's own screen back, one line, then the handler that was there before.
void stop_on_signal(int signal_number) {
    if (live_screen_ask_to_stop(signal_number)) {
        return;
    }
    terminal_screen_leave_at_once();
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, show_stopped_line, sizeof show_stopped_line - 1);
    for (size_t i = 0; i < ending_signal_count; ++i) {
        if (ending_signals[i] == signal_number && previous_actions[i].sa_handler != SIG_DFL &&
            previous_actions[i].sa_handler != SIG_IGN) {
            previous_actions[i].sa_handler(signal_number);
            return;
        }
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

void live_screen_start() {
    terminal_prepare();
    struct sigaction action = {};
    action.sa_handler = stop_on_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < ending_signal_count; ++i) {
        sigaction(ending_signals[i], &action, &previous_actions[i]);
    }
    // Made before finish() is registered, so it is still there when finish() runs at exit.
    static LiveScreenSink screen(window_screen_available(), isatty(STDOUT_FILENO) != 0);
    live_screen = &screen;
    std::atexit(finish);
    keyboard_set_pump(pump_keys);
    vga_adapter.set_sink(live_screen);
}
