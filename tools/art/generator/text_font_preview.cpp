// A picture of the text font for review: every glyph in its nine-dot cell, then sample text.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/art/generator/cp437.h"
#include "tools/art/generator/text_font.h"

namespace {

// Each font dot becomes a square of 3 x 3 pixels.
constexpr int scale = 3;
constexpr int cell_width = text_glyph_width + 1;  // the adapter's ninth dot
// Palette indices; their values must match the order of the colours set at the end of
// text_font_preview.
constexpr uint8_t background = 0, ink = 1, grid = 2;

// The adapter repeats the eighth dot into the ninth for the line-drawing codes, so that their
// horizontal lines join; the others leave it blank.
bool shows_dot(const TextFont& font, int code, int x, int y) {
    // Column 8 has no bit in the glyph, and has_dot would shift by 7 - 8 = -1 for it, so it is
    // answered here from column 7.
    if (x == text_glyph_width) {
        return code >= 0xC0 && code <= 0xDF && has_dot(font[code], x - 1, y);
    }
    return has_dot(font[code], x, y);
}

// Finds a character's code by linear search. Zero doubles as the answer for a character that is
// not found, so the search starts at 1 and unknown characters are drawn with glyph 0.
uint8_t code_of(char32_t character) {
    for (int code = 1; code < 256; ++code) {
        if (cp437_character(static_cast<uint8_t>(code)) == character) return static_cast<uint8_t>(code);
    }
    return 0;
}

const std::u32string sample_lines[] = {
    U"The quick brown fox jumps over the lazy dog.",
    U"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
    U"0123456789 Il1| O0 ([{<>}]) @#$%&*+-=/\\~^_`'\",.;:?",
    U"Ça va? Über señor, Æsir Å É Ñ ÿ ½ ¼ £5 ¥ ¿¡ «»",
    U"αßΓπΣσµτΦΘΩδ∞φε∩ ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ⌂",
    U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    U"╔══════╤══════╗ ┌─────┬─────┐ ╓───╖ ╒═══╕",
    U"║ name │ size ║ │ one │ two │ ║ a ║ │ b │ ░░▒▒▓▓██",
    U"╟──────┼──────╢ ├─────┼─────┤ ╟───╢ ╞═══╡ ▀▀▄▄▌▐",
    U"╠══════╪══════╣ ╞═════╪═════╡ ║ c ║ │ d │",
    U"╚══════╧══════╝ └─────┴─────┘ ╙───╜ ╘═══╛",
};

// An indexed image under construction. Nothing is clipped, so the caller must size it to hold
// whatever is drawn.
class Canvas {
public:
    Canvas(int width, int height) : image_{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, background), {}} {}
    void fill(int x, int y, int w, int h, uint8_t colour) {
        for (int row = y; row < y + h; ++row) std::fill_n(&image_.pixels[static_cast<size_t>(row) * image_.width + x], w, colour);
    }
    // The character's cell, enlarged, with its top-left corner at (x, y).
    void draw_cell(const TextFont& font, int code, int x, int y) {
        for (int row = 0; row < text_glyph_height; ++row) {
            for (int dot = 0; dot < cell_width; ++dot) {
                // Only set dots are painted; the others keep what was there, which is the
                // background in a fresh canvas.
                if (shows_dot(font, code, dot, row)) fill(x + dot * scale, y + row * scale, scale, scale, ink);
            }
        }
    }
    // Moves the image out, so the canvas must not be drawn on afterwards.
    IndexedImage take() { return std::move(image_); }

private:
    IndexedImage image_;
};

}  // namespace

IndexedImage text_font_preview(const TextFont& font) {
    const int cell_w = cell_width * scale, cell_h = text_glyph_height * scale;
    // A cell is 27 x 48 pixels and has a one-pixel line before it, with one more line closing the
    // grid: 16 * 28 + 1 = 449 wide and 16 * 49 + 1 = 785 high.
    const int grid_width = 16 * (cell_w + 1) + 1, grid_height = 16 * (cell_h + 1) + 1;
    size_t longest = 0;
    // A char32_t string holds one element per character, so its size is also its width in cells.
    for (const std::u32string& line : sample_lines) longest = std::max(longest, line.size());
    // One blank cell height separates the grid from the sample text.
    const int sample_top = grid_height + cell_h;
    const int width = std::max(grid_width, static_cast<int>(longest) * cell_w);
    const int height = sample_top + static_cast<int>(std::size(sample_lines)) * cell_h;

    Canvas canvas(width, height);
    // Seventeen lines each way bound sixteen cells, hence the inclusive limit.
    for (int i = 0; i <= 16; ++i) {
        canvas.fill(i * (cell_w + 1), 0, 1, grid_height, grid);
        canvas.fill(0, i * (cell_h + 1), grid_width, 1, grid);
    }
    for (int code = 0; code < 256; ++code) {
        // The leading 1 steps over the first grid line. Code 0x41 is in column 1, row 4, so its
        // cell starts at (29, 197).
        canvas.draw_cell(font, code, 1 + code % 16 * (cell_w + 1), 1 + code / 16 * (cell_h + 1));
    }
    for (size_t line = 0; line < std::size(sample_lines); ++line) {
        for (size_t column = 0; column < sample_lines[line].size(); ++column) {
            // Sample cells touch, with no grid line between them, so that the box-drawing
            // characters can join.
            canvas.draw_cell(font, code_of(sample_lines[line][column]), static_cast<int>(column) * cell_w,
                             sample_top + static_cast<int>(line) * cell_h);
        }
    }
    IndexedImage image = canvas.take();
    // Three RGB triples, in the order background, ink, grid.
    image.palette = {0x00, 0x00, 0x00, 0xE0, 0xE0, 0xE0, 0x30, 0x30, 0x70};
    return image;
}
