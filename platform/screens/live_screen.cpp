#include "platform/screens/live_screen.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/frame_sink.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/screens/frame_pacing.h"
#include "platform/screens/terminal_screen.h"
#include "platform/screens/window_key_pump.h"
#include "platform/screens/window_screen.h"
#include "platform/terminal.h"
#include "platform/vga_adapter.h"

namespace {

constexpr char stopped_line[] = "\r\n\nVintrell was stopped.\r\n";
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t ending_signal_count = sizeof ending_signals / sizeof ending_signals[0];

// While a screen shows the show, a signal only asks the show's thread to stop: it is back in a
// frame within 1/70 s, and there it can stop the window's or terminal's own thread before the
// terminal's screen is given back, so that no picture lands on it afterwards.
volatile sig_atomic_t screen_showing = 0;
volatile sig_atomic_t stop_signal = 0;

class LiveScreen : public FrameSink {
public:
    bool use_window = false;
    bool use_terminal = false;
    WindowScreen window;
    TerminalScreen terminal;

    void frame_begins(uint64_t, double) override { stop_if_asked(); }

    void frame(const Frame& frame) override {
        const bool opening = !window.is_open() && !terminal.is_open();
        if (use_window && !window.is_open() && !window.open(frame)) {
            use_window = false;  // no window after all: the terminal takes over
        }
        if (!use_window && use_terminal) {
            terminal.open();
        }
        screen_showing = window.is_open() || terminal.is_open();
        if (!frame.unchanged || opening) {
            if (window.is_open()) {
                window.show(frame);
            } else if (terminal.is_open()) {
                terminal.show(frame);
            }
        }
        pacer_.wait_until(frame.time);
    }

    void display_off() override {
        screen_showing = 0;
        window.close();
        terminal.close();
        pacer_.restart();
    }

    // The window was closed, or Ctrl+C came: the program ends, as a shell reports a signal.
    void stop_if_asked() {
        if (!window.close_requested() && stop_signal == 0) {
            return;
        }
        display_off();
        terminal_write(stopped_line, sizeof stopped_line - 1);
        process_exit(128 + (stop_signal != 0 ? static_cast<int>(stop_signal) : SIGINT));
    }

private:
    FramePacer pacer_;
};

LiveScreen live_screen;
struct sigaction previous_actions[ending_signal_count];

bool pump_keys(bool wait) {
    if (!live_screen.window.is_open()) {
        return terminal_pump_keys(wait);
    }
    const bool more = pump_window_keys(live_screen.window, terminal_pump_keys, wait);
    live_screen.stop_if_asked();
    return more;
}

void finish() {
    live_screen.display_off();
    for (const std::string& screenshot : live_screen.window.screenshots()) {
        const std::string line = "Screenshot: " + screenshot + "\r\n";
        terminal_write(line.data(), line.size());
    }
}

// Async-signal-safe. With no screen showing (or at a second signal) the program ends here: the
// terminal's own screen back, one line, then the handler that was there before.
void stop_on_signal(int signal_number) {
    if (screen_showing && stop_signal == 0) {
        stop_signal = signal_number;
        return;
    }
    terminal_screen_leave_at_once();
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, stopped_line, sizeof stopped_line - 1);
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
    live_screen.use_window = window_screen_available();
    live_screen.use_terminal = isatty(STDOUT_FILENO) != 0;
    std::atexit(finish);
    keyboard_set_pump(pump_keys);
    vga_adapter.set_sink(&live_screen);
}
