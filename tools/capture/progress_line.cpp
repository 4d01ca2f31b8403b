#include "tools/capture/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/host/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto redraw_interval = std::chrono::milliseconds(500);

bool shown = false;              // the line is on the terminal, the cursor at its end
bool below = false;              // on a row of its own below the program's unfinished line
int console_column = 0;          // where the program's text on the terminal stopped: 0, a line end
bool console_coloured = false;   // the program set colours, which the line must not take on
uint8_t console_attribute = 0;
bool enabled = false;
double expected = 0.0;
Clock::time_point started;
Clock::time_point next_draw;

void put(const std::string& text) {
    const char* bytes = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(STDERR_FILENO, bytes, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // a terminal that takes no more: the run goes on without its line
        }
        bytes += written;
        left -= static_cast<size_t>(written);
    }
}

// Standard output on a terminal too: the program's text and colours are on it.
bool console_on_terminal() { return isatty(STDOUT_FILENO) != 0; }

// The cursor back where the program's text stopped, for its next text.
void take_off() {
    if (!shown) {
        return;
    }
    put(below ? "\r\x1b[K\x1b[A\x1b[" + std::to_string(console_column + 1) + "G" : "\r\x1b[K");
    shown = false;
}

void draw(uint64_t frames, double emulated, double wall) {
    std::string line = progress_text(frames, emulated, expected, wall);
    // A line longer than the terminal is wide would wrap, and the next one would not cover it.
    winsize size = {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1 && line.size() >= size.ws_col) {
        line.resize(size.ws_col - 1u);
    }
    const bool program_text = console_on_terminal();
    // The program's unfinished line (the prompt, say) stays as it is: the line goes below it.
    if (!shown) {
        below = program_text && console_column > 0;
    }
    std::string out = !shown && below ? "\r\n\r" : "\r";
    out += program_text && console_coloured ? "\x1b[0m" + line : line;
    out += "\x1b[K";
    put(out);
    shown = true;
    if (program_text && console_coloured) {
        terminal_console.set_colours(console_attribute);
    }
}

void console_write(const char* text, size_t size) {
    take_off();
    terminal_console.write(text, size);
    // Each byte of the program's text is a character cell on the terminal, or moves the cursor.
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        console_column = byte == '\r' || byte == '\n' ? 0
                       : byte == '\b'                  ? std::max(console_column - 1, 0)
                       : byte >= ' '                    ? console_column + 1
                                                        : console_column;
    }
}

void console_set_colours(uint8_t attribute) {
    console_coloured = true;
    console_attribute = attribute;
    terminal_console.set_colours(attribute);
}

void console_clear_screen() {
    take_off();
    terminal_console.clear_screen();
    console_column = 0;
}

}  // namespace

std::string progress_text(uint64_t frames, double emulated, double expected, double wall) {
    char text[160];
    const auto count = static_cast<unsigned long long>(frames);
    if (!(wall > 0.0 && emulated > 0.0)) {
        std::snprintf(text, sizeof text, "%llu frames  %.1f/~%.0f emulated s", count, emulated, expected);
        return text;
    }
    const double speed = emulated / wall;
    const long left = expected > emulated ? std::lround((expected - emulated) / speed) : 0;
    std::snprintf(text, sizeof text, "%llu frames  %.1f/~%.0f emulated s  %.1fx real time  %ld:%02ld left", count,
                  emulated, expected, speed, left / 60, left % 60);
    return text;
}

const ConsoleDevice progress_console = {console_write, console_set_colours, console_clear_screen};

void progress_start(double expected_seconds) {
    enabled = isatty(STDERR_FILENO) != 0;
    expected = expected_seconds;
    started = Clock::now();
    next_draw = started;
}

void progress_frame(uint64_t frames, double emulated_seconds) {
    if (!enabled) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now < next_draw) {
        return;
    }
    // The speed is told from the second line on: the first frames say little of it.
    const bool first = now < started + redraw_interval;
    next_draw = now + redraw_interval;
    draw(frames, emulated_seconds, first ? 0.0 : std::chrono::duration<double>(now - started).count());
}

void progress_end() {
    take_off();
    enabled = false;
}
