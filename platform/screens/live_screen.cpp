#include "platform/screens/live_screen.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/host/program_run.h"
#include "platform/host/stop_request.h"
#include "platform/host/terminal.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/vga_adapter.h"
#include "platform/screens/live_screen_sink.h"
#include "platform/screens/screen_key_pump.h"

namespace {

// Made by live_screen_start() and never destroyed: whatever thread calls exit() (Xlib, on the
// window's thread, for a display lost as the window opens), no screen's thread is joined as the
// process ends (live_screen_finish() has closed the screen on every ordinary way out).
LiveScreenSink* sink = nullptr;

LiveScreenSink& live_screen() { return *sink; }

// Without a screen that has keys of its own, the terminal alone is waited on, as ever.
bool pump_keys(bool wait) {
    Screen* screen = live_screen().open_screen();
    const bool more = screen != nullptr && screen->has_own_keys()
                          ? pump_screen_keys(*screen, terminal_pump_ready_keys, wait)
                          : terminal_pump_keys(wait);
    stop_if_requested();
    return more;
}

// A wait for a key, on a window only: a stop request (the window closed) ends it through
// process_exit(), caught here.
void hold_final_screen() {
    Screen* screen = live_screen().open_screen();
    if (screen == nullptr || !screen->wants_text_frames() || isatty(STDOUT_FILENO)) {
        return;
    }
    keyboard_clear();
    screen->take_keys();
    run_program([] { return keyboard_read_key(); });
}

void write_line(const std::string& text) { terminal_write_text(text.data(), text.size()); }

}  // namespace

bool live_screen_start(const ScreenOptions& options, std::string& refusal) {
    sink = new LiveScreenSink(screen_list(options));
    live_screen().open_for_program();
    if (!live_screen().screen_to_come(refusal)) {
        return false;
    }
    keyboard_set_pump(pump_keys);
    vga_adapter.set_sink(&live_screen());
    return true;
}

void live_screen_finish() {
    const bool stopped = stop_requested();
    if (!stopped) {
        hold_final_screen();
    }
    vga_adapter.set_sink(nullptr);
    keyboard_set_pump(nullptr);
    live_screen().display_off();
    if (stopped) {
        write_line(show_stopped_line);
    }
    // The host's own words, not the show's: in the terminal's colours, on lines of their own even
    // when the show ended mid-line.
    const std::vector<std::string> notes = live_screen().closing_notes();
    if (!notes.empty()) {
        terminal_reset_colours();
        terminal_start_line();
    }
    for (const std::string& note : notes) {
        write_line(note + "\r\n");
    }
}
