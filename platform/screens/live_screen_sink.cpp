#include "platform/screens/live_screen_sink.h"

#include "platform/process.h"
#include "platform/terminal.h"

namespace {
volatile sig_atomic_t screen_showing = 0;
volatile sig_atomic_t stop_signal = 0;
}  // namespace

bool live_screen_ask_to_stop(int signal_number) {
    if (!screen_showing || stop_signal != 0) {
        return false;
    }
    stop_signal = signal_number;
    return true;
}

void LiveScreenSink::frame_begins(uint64_t, double) { stop_if_asked(); }

void LiveScreenSink::frame(const Frame& frame) {
    const bool opening = !window_.is_open() && !terminal_.is_open();
    if (opening) {
        open_screen(frame);
    }
    if (!frame.unchanged || opening) {
        if (window_.is_open()) {
            window_.show(frame);
        } else if (terminal_.is_open()) {
            terminal_.show(frame);
        }
    }
    pacer_.wait_until(frame.time);
}

void LiveScreenSink::open_screen(const Frame& first) {
    if (use_window_ && !window_.open(first)) {
        use_window_ = false;  // no window after all: the terminal takes over
    }
    if (!use_window_ && use_terminal_) {
        terminal_.open();
    }
    screen_showing = window_.is_open() || terminal_.is_open();
}

void LiveScreenSink::text_frame_begins(double time) { pacer_.wait_until(time); }

void LiveScreenSink::display_off() {
    screen_showing = 0;
    window_.close();
    terminal_.close();
}

void LiveScreenSink::stop_if_asked() {
    if (!window_.close_requested() && stop_signal == 0) {
        return;
    }
    display_off();
    terminal_write(show_stopped_line, sizeof show_stopped_line - 1);
    process_exit(128 + (stop_signal != 0 ? static_cast<int>(stop_signal) : SIGINT));
}
