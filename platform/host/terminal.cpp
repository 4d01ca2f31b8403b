#include "platform/host/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/host/line_breaks.h"
#include "platform/host/stop_request.h"
#include "platform/machine/keyboard.h"

namespace {
constexpr unsigned char escape = 0x1B;
constexpr char colour_reset[] = "\x1b[0m";
// How long the rest of an escape sequence may take to arrive after its first byte.
constexpr int sequence_gap_ms = 30;

constexpr char enter_picture_sequence[] = "\x1b[?1049h\x1b[?25l";
// ESC first: it also ends any sequence a stopped write left unfinished.
constexpr char leave_picture_sequence[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

struct termios saved_modes;
struct termios raw_modes;
volatile sig_atomic_t modes_saved = 0;  // the raw modes are set, saved_modes are to come back
volatile sig_atomic_t picture_screen = 0;
volatile sig_atomic_t picture_screen_paused = 0;  // left while the program is stopped
volatile sig_atomic_t colours_changed = 0;
volatile sig_atomic_t colours = 0;    // the attribute last set, to set again after a stop
volatile sig_atomic_t released = 0;   // the process is ending by a signal: nothing more is written
std::mutex output;                    // one writer at a time, and none while the program is stopped
std::atomic<unsigned> continues{0};
LineBreakState text_lines;           // of the text written with terminal_write_text; output must be held
unsigned char pending[64];
size_t pending_count = 0;

// Async-signal-safe.
void write_all(const char* text, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
}

// The writes of the running program; output must be held.
void write_held(const char* text, size_t size) {
    if (!released) {
        write_all(text, size);
    }
}

// Async-signal-safe: only tcsetattr and write.
void restore_state() {
    picture_screen_paused = 0;
    if (picture_screen) {
        write_all(leave_picture_sequence, sizeof leave_picture_sequence - 1);
        picture_screen = 0;
    }
    if (modes_saved) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
        modes_saved = 0;
    }
    if (colours_changed) {
        write_all(colour_reset, sizeof colour_reset - 1);
        colours_changed = 0;
    }
}

// The program's modes, colours and picture screen after a stop; output must be held. The colours
// come first, as entering the picture screen saves them to come back when it is left.
void take_back() {
    if (modes_saved) {
        tcsetattr(STDIN_FILENO, TCSANOW, &raw_modes);
    }
    if (colours_changed && !picture_screen) {
        const std::string sequence = terminal_colour_sequence(static_cast<uint8_t>(colours));
        write_held(sequence.data(), sequence.size());
    }
    if (picture_screen_paused) {
        write_held(enter_picture_sequence, sizeof enter_picture_sequence - 1);
        picture_screen_paused = 0;
        picture_screen = 1;
    }
    continues.fetch_add(1);
}

// Interrupted by a signal: a stop request ends the wait, anything else is waited through. The
// request's descriptor ends it however late the request comes.
bool readable(int timeout_ms) {
    pollfd sources[] = {{STDIN_FILENO, POLLIN, 0}, {stop_request_descriptor(), POLLIN, 0}};
    int ready;
    do {
        if (stop_requested()) {
            return false;
        }
        ready = ::poll(sources, 2, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && sources[0].revents != 0;
}

// One read of what is there; false at the end of input.
bool read_more() {
    ssize_t got;
    do {
        got = ::read(STDIN_FILENO, pending + pending_count, sizeof pending - pending_count);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        return false;
    }
    pending_count += static_cast<size_t>(got);
    return true;
}

void push_pending_keys(bool complete) {
    complete = complete || pending_count == sizeof pending;
    size_t start = 0;
    while (start < pending_count) {
        int key = 0;
        const size_t used = terminal_decode_key(pending + start, pending_count - start, complete, key);
        if (used == 0) {
            break;
        }
        keyboard_push(key);
        start += used;
    }
    std::memmove(pending, pending + start, pending_count - start);
    pending_count -= start;
}

bool pump_terminal(bool wait) {
    if (!readable(wait ? -1 : 0)) {
        return true;
    }
    if (!read_more()) {
        push_pending_keys(true);
        return false;
    }
    push_pending_keys(false);
    while (pending_count > 0) {
        // A key whose bytes have not all come: wait briefly for the rest, else take it as it is.
        const bool more = readable(sequence_gap_ms) && read_more();
        push_pending_keys(!more);
    }
    return true;
}

// Input that is no terminal answers the program's questions; nobody is at it to press keys
// meanwhile, so only a read that waits takes a byte (one byte, so the rest stays for others), if
// one comes within timeout_ms (-1: however long it takes).
bool take_other_input(int timeout_ms) {
    if (!readable(timeout_ms)) {
        return true;
    }
    unsigned char byte = 0;
    ssize_t got;
    do {
        got = ::read(STDIN_FILENO, &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1) {
        return false;
    }
    keyboard_push(byte);
    return true;
}

LineBreakDestination text_destination() {
    return isatty(STDOUT_FILENO) ? LineBreakDestination::terminal : LineBreakDestination::text_stream;
}

// Bits 0-2 of a text colour are blue, green, red; ANSI numbers them red, green, blue.
int ansi_colour(int colour) {
    return (colour & 2) | (colour & 1) << 2 | (colour & 4) >> 2;
}

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

size_t utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

// Control sequence: ESC [ parameters, intermediates, one final byte 0x40-0x7E.
size_t control_sequence_length(const unsigned char* bytes, size_t count, bool complete) {
    for (size_t i = 2; i < count; ++i) {
        if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) {
            return i + 1;
        }
        if (bytes[i] < 0x20 || bytes[i] > 0x3F) {
            return i;  // broken off: what came so far is the whole key
        }
    }
    return complete ? count : 0;
}
}  // namespace

void terminal_prepare() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    std::atexit(terminal_restore);
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_modes) != 0) {
        return;
    }
    struct termios raw = saved_modes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw_modes = raw;
    modes_saved = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void terminal_restore() {
    std::lock_guard<std::mutex> hold(output);
    restore_state();
}

void terminal_release() {
    released = 1;
    restore_state();
}

void terminal_enter_picture_screen() {
    std::lock_guard<std::mutex> hold(output);
    if (picture_screen) {
        return;
    }
    write_held(enter_picture_sequence, sizeof enter_picture_sequence - 1);
    picture_screen = 1;
}

void terminal_leave_picture_screen() {
    std::lock_guard<std::mutex> hold(output);
    if (!picture_screen) {
        return;
    }
    picture_screen = 0;
    write_held(leave_picture_sequence, sizeof leave_picture_sequence - 1);
}

void terminal_stopped_while(void (*stop)()) {
    std::lock_guard<std::mutex> hold(output);
    if (picture_screen) {
        write_held(leave_picture_sequence, sizeof leave_picture_sequence - 1);
        picture_screen = 0;
        picture_screen_paused = 1;
    }
    // After the picture screen: leaving it brings back the colours it was entered with.
    if (colours_changed) {
        write_held(colour_reset, sizeof colour_reset - 1);
    }
    if (modes_saved) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    }
    stop();
    take_back();
}

void terminal_take_back() {
    std::lock_guard<std::mutex> hold(output);
    take_back();
}

unsigned terminal_continues() { return continues.load(); }

bool terminal_pump_keys(bool wait) {
    if (isatty(STDIN_FILENO)) {
        return pump_terminal(wait);
    }
    return !wait || take_other_input(-1);
}

bool terminal_pump_ready_keys(bool program_waits) {
    if (isatty(STDIN_FILENO)) {
        return pump_terminal(false);
    }
    return !program_waits || take_other_input(0);
}

void terminal_write(const char* text, size_t size) {
    std::lock_guard<std::mutex> hold(output);
    write_held(text, size);
}

void terminal_write_text(const char* text, size_t size) {
    std::string out;
    std::lock_guard<std::mutex> hold(output);
    append_line_breaks(text_destination(), text, size, text_lines, out);
    write_held(out.data(), out.size());
}

void terminal_start_line() {
    std::string out;
    std::lock_guard<std::mutex> hold(output);
    append_line_start(text_destination(), text_lines, out);
    write_held(out.data(), out.size());
}

void terminal_set_colours(uint8_t attribute) {
    if (!isatty(STDOUT_FILENO)) {
        return;
    }
    const std::string sequence = terminal_colour_sequence(attribute);
    std::lock_guard<std::mutex> hold(output);
    colours_changed = 1;
    colours = attribute;
    write_held(sequence.data(), sequence.size());
}

void terminal_reset_colours() {
    std::lock_guard<std::mutex> hold(output);
    if (colours_changed) {
        write_held(colour_reset, sizeof colour_reset - 1);
        colours_changed = 0;
    }
}

void terminal_clear_screen() {
    if (!isatty(STDOUT_FILENO)) {
        terminal_start_line();
        return;
    }
    constexpr char clear[] = "\x1b[2J\x1b[H";
    std::lock_guard<std::mutex> hold(output);
    write_held(clear, sizeof clear - 1);
    text_lines = LineBreakState();
}

std::string terminal_colour_sequence(uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const int foreground_code = (foreground & 8 ? 90 : 30) + ansi_colour(foreground & 7);
    return "\x1b[" + std::to_string(foreground_code) + ";" + std::to_string(40 + ansi_colour(background)) + "m";
}

size_t terminal_decode_key(const unsigned char* bytes, size_t count, bool complete, int& key) {
    if (count == 0) {
        return 0;
    }
    key = keyboard_no_character;
    if (bytes[0] == escape) {
        if (count == 1) {
            key = escape;
            return complete ? 1 : 0;
        }
        if (bytes[1] == '[') {
            return control_sequence_length(bytes, count, complete);
        }
        if (bytes[1] == 'O') {
            return count >= 3 ? 3 : complete ? count : 0;
        }
        if (bytes[1] == escape) {
            key = escape;
            return 1;
        }
        return 2;
    }
    const size_t length = utf8_length(bytes[0]);
    if (length == 1) {
        key = bytes[0];
        return 1;
    }
    size_t taken = 1;
    while (taken < length && taken < count && continuation(bytes[taken])) {
        ++taken;
    }
    if (taken < length && taken == count && !complete) {
        return 0;
    }
    return taken;
}

const ConsoleDevice terminal_console = {terminal_write_text, terminal_set_colours, terminal_clear_screen};
