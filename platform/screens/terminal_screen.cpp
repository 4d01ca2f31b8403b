#include "platform/screens/terminal_screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/screens/terminal_picture.h"
#include "platform/terminal.h"

namespace {

constexpr char enter_sequence[] = "\x1b[?1049h\x1b[?25l";
// ESC first: it also ends any sequence a stopped write left unfinished.
constexpr char leave_sequence[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr std::chrono::milliseconds idle_wait{50};

volatile sig_atomic_t alternate_screen = 0;

void terminal_size(int& columns, int& rows) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        columns = 80;
        rows = 24;
    }
}

}  // namespace

void TerminalScreen::open() {
    if (is_open()) {
        return;
    }
    terminal_write(enter_sequence, sizeof enter_sequence - 1);
    alternate_screen = 1;
    closing_ = false;
    thread_ = std::thread([this] { run(); });
}

void TerminalScreen::close() {
    if (!is_open()) {
        return;
    }
    closing_ = true;
    mailbox_.wake();
    thread_.join();
    alternate_screen = 0;
    terminal_write(leave_sequence, sizeof leave_sequence - 1);
}

void TerminalScreen::run() {
    using clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::seconds(1)) /
                          terminal_pictures_per_second;
    TerminalPicture picture;
    ShownFrame shown;
    std::string out;
    int drawn_columns = 0;
    int drawn_rows = 0;
    while (!closing_) {
        const bool fresh = mailbox_.take(shown, idle_wait);
        int columns = 0;
        int rows = 0;
        terminal_size(columns, rows);
        // A still picture is drawn again only when the terminal changed its size.
        const bool resized = columns != drawn_columns || rows != drawn_rows;
        if (closing_ || shown.pixels.empty() || !(fresh || resized)) {
            continue;
        }
        const auto started = clock::now();
        out.clear();
        picture.draw(shown.pixels.data(), shown.width, shown.height, shown.display_aspect, columns, rows, out);
        terminal_write(out.data(), out.size());
        drawn_columns = columns;
        drawn_rows = rows;
        std::this_thread::sleep_until(started + interval);
    }
}

void terminal_screen_leave_at_once() {
    if (alternate_screen) {
        alternate_screen = 0;
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, leave_sequence, sizeof leave_sequence - 1);
    }
}
