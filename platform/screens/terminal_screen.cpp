/*
 * Shows frames as text on the terminal's picture screen, through TerminalPicture. begin() enters
 * that screen and end() leaves it; between them update() runs on the screen's thread, measures the
 * terminal each time and writes only when the frame, the size or a continue calls for it. The text
 * is built whole in out_ before it is written.
 */
#include "platform/screens/terminal_screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/host/terminal.h"

namespace {
void terminal_size(int& columns, int& rows) {
    winsize size{};
    // A terminal may report zero columns or rows; that counts as failure too, so callers get a
    // size above zero.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        columns = 80;
        rows = 24;
    }
}
}  // namespace

bool TerminalScreen::can_open(std::string& reason) const {
    if (!isatty(STDOUT_FILENO)) {
        reason = "standard output is not a terminal";
        return false;
    }
    return true;
}

bool TerminalScreen::begin(const ShownFrame&, std::string& reason) {
    if (!can_open(reason)) {
        return false;
    }
    terminal_enter_picture_screen();
    // No measured size is zero, so the first update() counts as a resize.
    drawn_columns_ = 0;
    drawn_rows_ = 0;
    seen_continues_ = terminal_continues();
    return true;
}

void TerminalScreen::update(const ShownFrame& shown, bool fresh) {
    using clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::seconds(1)) /
                          terminal_pictures_per_second;
    // Stopped and continued: what the screen shows is unknown, so all of it is drawn anew.
    const unsigned continues = terminal_continues();
    const bool continued = continues != seen_continues_;
    if (continued) {
        seen_continues_ = continues;
        // A new TerminalPicture has size 0 x 0, so its next draw() clears the screen and writes
        // every cell.
        picture_ = TerminalPicture();
    }
    int columns = 0;
    int rows = 0;
    terminal_size(columns, rows);
    // A still picture is drawn again only when the terminal changed its size or was taken back.
    const bool resized = columns != drawn_columns_ || rows != drawn_rows_;
    if (shown.pixels.empty() || !(fresh || resized || continued)) {
        return;
    }
    const auto started = clock::now();
    out_.clear();
    picture_.draw(shown.pixels.data(), shown.width, shown.height, shown.display_aspect, columns, rows, out_);
    terminal_write(out_.data(), out_.size());
    drawn_columns_ = columns;
    drawn_rows_ = rows;
    // Counted from before the drawing: of about 28.6 ms, a 10 ms write leaves 18.6 ms to sleep, a
    // 40 ms write none.
    std::this_thread::sleep_until(started + interval);
}

void TerminalScreen::end() { terminal_leave_picture_screen(); }
