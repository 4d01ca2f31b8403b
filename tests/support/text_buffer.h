// The colour text buffer as the adapter holds it: through odd/even addressing cell n's character
// is in plane 0 and its attribute in plane 1, both at offset 2n. And the cell where the CRTC
// shows the cursor.
#pragma once
#include <cstdint>
#include <string>

#include "platform/machine/vga_adapter.h"

namespace text_buffer {
constexpr int columns = 80;
constexpr int rows = 25;
constexpr uint8_t normal = 0x07;  // light grey on black, as cleared

inline int cell(int row, int column) { return row * columns + column; }
inline char character(int cell) { return static_cast<char>(vga_adapter.plane(0)[cell * 2]); }
inline uint8_t attribute(int cell) { return vga_adapter.plane(1)[cell * 2]; }
inline int cursor_cell() { return vga_adapter.crtc(0x0E) << 8 | vga_adapter.crtc(0x0F); }

// The row's characters without the spaces at its end.
inline std::string row_text(int row) {
    std::string text;
    for (int column = 0; column < columns; ++column) text += character(cell(row, column));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A screen as it should be: every cell a space in the given attribute but for the texts put on it.
class ExpectedScreen {
public:
    explicit ExpectedScreen(uint8_t blank = normal) {
        for (Cell& c : cells_) c = {' ', blank};
    }
    ExpectedScreen& put(int row, int column, const std::string& text, uint8_t attribute) {
        for (char ch : text) cells_[cell(row, column++)] = {ch, attribute};
        return *this;
    }
    // Every cell of the adapter's buffer that differs from this, "row,column 'c'/attribute" each.
    std::string differences() const {
        std::string found;
        for (int n = 0; n < rows * columns; ++n) {
            if (character(n) == cells_[n].character && attribute(n) == cells_[n].attribute) continue;
            found += std::to_string(n / columns) + "," + std::to_string(n % columns) + " '" + character(n) + "'/" +
                     std::to_string(attribute(n)) + " (expected '" + cells_[n].character + "'/" +
                     std::to_string(cells_[n].attribute) + ")\n";
        }
        return found;
    }

private:
    struct Cell {
        char character;
        uint8_t attribute;
    };
    Cell cells_[rows * columns];
};
}  // namespace text_buffer
