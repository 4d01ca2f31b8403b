#include "platform/screens/terminal_picture.h"

#include <cstdio>

namespace {

constexpr char upper_half_block[] = "\xE2\x96\x80";
constexpr uint32_t unknown_colour = 0xFF000000;  // no pixel has it: the cell must be written

// The source span [begin, end) that output index i of count covers: at least one pixel.
void span(int i, int count, int source, int& begin, int& end) {
    begin = static_cast<int>(static_cast<int64_t>(i) * source / count);
    end = static_cast<int>(static_cast<int64_t>(i + 1) * source / count);
    end = end > begin ? end : begin + 1;
}

void append_number(std::string& out, unsigned value) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        out += digits[--count];
    }
}

// ESC [ 38 (foreground) or 48 (background) ; 2 ; red ; green ; blue m
void append_colour(std::string& out, int ground, uint32_t colour) {
    out += ground == 38 ? "\x1b[38;2;" : "\x1b[48;2;";
    append_number(out, (colour >> 16) & 0xFF);
    out += ';';
    append_number(out, (colour >> 8) & 0xFF);
    out += ';';
    append_number(out, colour & 0xFF);
    out += 'm';
}

void append_move(std::string& out, int row, int column) {
    char text[24];
    const int length = std::snprintf(text, sizeof text, "\x1b[%d;%dH", row + 1, column + 1);
    out.append(text, static_cast<size_t>(length));
}

}  // namespace

PixelRect TerminalPicture::placement(double aspect, int columns, int rows) {
    // A cell is about twice as high as wide, so a half-row pixel is about square.
    PixelRect place = fit_aspect(columns, rows * 2, aspect);
    place.y &= ~1;  // start on a whole cell
    return place;
}

void TerminalPicture::resample(const uint32_t* pixels, int width, int height, const PixelRect& place) {
    // Each half-cell pixel is the average of the source pixels it covers, so single-pixel
    // details (snowflakes) fade rather than vanish when the picture shrinks.
    std::vector<int> column_begin(static_cast<size_t>(place.width));
    std::vector<int> column_end(static_cast<size_t>(place.width));
    for (int x = 0; x < place.width; ++x) {
        span(x, place.width, width, column_begin[static_cast<size_t>(x)], column_end[static_cast<size_t>(x)]);
    }
    for (int y = 0; y < place.height; ++y) {
        int top = 0;
        int bottom = 0;
        span(y, place.height, height, top, bottom);
        const int row = (place.y + y) / 2;
        const int half = (place.y + y) % 2;
        for (int x = 0; x < place.width; ++x) {
            const int left = column_begin[static_cast<size_t>(x)];
            const int right = column_end[static_cast<size_t>(x)];
            uint32_t red = 0;
            uint32_t green = 0;
            uint32_t blue = 0;
            for (int sy = top; sy < bottom; ++sy) {
                const uint32_t* line = pixels + static_cast<size_t>(sy) * static_cast<size_t>(width);
                for (int sx = left; sx < right; ++sx) {
                    red += (line[sx] >> 16) & 0xFF;
                    green += (line[sx] >> 8) & 0xFF;
                    blue += line[sx] & 0xFF;
                }
            }
            const uint32_t count = static_cast<uint32_t>((bottom - top) * (right - left));
            const uint32_t colour = (red + count / 2) / count << 16 | (green + count / 2) / count << 8 |
                                    (blue + count / 2) / count;
            const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                                static_cast<size_t>(place.x + x);
            wanted_[cell * 2 + static_cast<size_t>(half)] = colour;
        }
    }
}

void TerminalPicture::draw(const uint32_t* pixels, int width, int height, double aspect, int columns,
                           int rows, std::string& out) {
    if (columns <= 0 || rows <= 0 || width <= 0 || height <= 0) {
        return;
    }
    const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    const bool whole = columns != columns_ || rows != rows_;
    if (whole) {
        columns_ = columns;
        rows_ = rows;
        shown_.assign(cells * 2, unknown_colour);
        out += "\x1b[0m\x1b[2J";
    }
    wanted_.assign(cells * 2, 0);
    resample(pixels, width, height, placement(aspect, columns, rows));

    // Colours and cursor as the terminal has them; unknown at first.
    int64_t foreground = -1;
    int64_t background = -1;
    int cursor_row = -1;
    int cursor_column = -1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
            const uint32_t upper = wanted_[cell * 2];
            const uint32_t lower = wanted_[cell * 2 + 1];
            if (upper == shown_[cell * 2] && lower == shown_[cell * 2 + 1]) {
                continue;
            }
            shown_[cell * 2] = upper;
            shown_[cell * 2 + 1] = lower;
            if (row != cursor_row || column != cursor_column) {
                append_move(out, row, column);
            }
            if (background != lower) {
                append_colour(out, 48, lower);
                background = lower;
            }
            if (upper == lower) {
                out += ' ';
            } else {
                if (foreground != upper) {
                    append_colour(out, 38, upper);
                    foreground = upper;
                }
                out += upper_half_block;
            }
            cursor_row = row;
            // Past the last column the terminal waits to wrap: place the cursor anew.
            cursor_column = column + 1 < columns ? column + 1 : -1;
        }
    }
}
