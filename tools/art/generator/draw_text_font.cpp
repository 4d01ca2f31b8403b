// The text font's glyphs. Letters, digits and signs are DejaVu Sans Mono in FreeType's hinted
// monochrome rendering, at a size that gives capitals ten rows standing on row 11 and
// descenders three more, then made bold as the adapter's text is: every dot spreads one to its
// right unless that would close a one-dot gap. What would leave the rows kept for ink is set
// vertically smaller. The symbols of the control codes are set as large as their box allows.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tools/art/generator/box_drawing.h"
#include "tools/art/generator/cp437.h"
#include "tools/art/generator/mono_typeface.h"
#include "tools/art/generator/symbol_dots.h"
#include "tools/art/generator/text_font.h"
#include "tools/art/generator/typeface.h"

namespace {

constexpr int pixel_width = 12, pixel_height = 14;  // per em: a 7-dot advance, 10-row capitals
constexpr int baseline = 12;                       // the first row below the baseline
// Rows 0 and 15 stay blank, so that lines of text never touch.
constexpr int first_ink_row = 1, last_ink_row = text_glyph_height - 2;
constexpr int symbol_height = 11;  // the control codes' symbols, centred on the rows kept for ink

struct Placement {
    bool fits;
    int top;  // the bitmap's first row in the cell
};

// Every dot spreads to its right unless that would close a one-dot gap; a dot on its own (of a
// diaeresis, say) spreads left instead when it cannot spread right, so that the two stay alike.
MonoBitmap embolden(const MonoBitmap& thin) {
    const auto thin_at = [&](int x, int y) { return x >= 0 && x < thin.width && y >= 0 && y < thin.height && thin.at(x, y); };
    const auto free_pair = [&](int x, int y, int step) { return !thin_at(x + step, y) && !thin_at(x + 2 * step, y); };
    std::vector<uint8_t> dots(static_cast<size_t>(thin.width + 2) * thin.height, 0);  // a column spare each side
    const auto set = [&](int x, int y) { dots[static_cast<size_t>(y) * (thin.width + 2) + x + 1] = 1; };
    for (int y = 0; y < thin.height; ++y) {
        for (int x = 0; x < thin.width; ++x) {
            if (!thin.at(x, y)) continue;
            set(x, y);
            if (free_pair(x, y, 1)) {
                set(x + 1, y);
            } else if (!thin_at(x, y - 1) && !thin_at(x, y + 1) && !thin_at(x + 1, y) && free_pair(x, y, -1)) {
                set(x - 1, y);
            }
        }
    }
    MonoBitmap bold = thin;
    bold.width = thin.width + 2;
    bold.left = thin.left - 1;
    bold.dots = std::move(dots);
    return crop_to_ink(bold);
}

// The bitmap centred in the nine-dot cell as far as the eight dots allow (the ninth is the gap
// between characters), its first row on row `top`.
TextGlyph place(const MonoBitmap& bitmap, int top) {
    const int left = std::clamp((text_glyph_width + 1 - bitmap.width) / 2, 0, text_glyph_width - bitmap.width);
    TextGlyph glyph{};
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y)) set_dot(glyph, left + x, top + y);
        }
    }
    return glyph;
}

// On the baseline, within the rows kept for ink.
Placement on_baseline(const MonoBitmap& bitmap) {
    const int top = baseline - bitmap.top;
    return {bitmap.width <= text_glyph_width && top >= first_ink_row && top + bitmap.height - 1 <= last_ink_row, top};
}

// Centred on the rows kept for ink, within the symbols' box.
Placement in_symbol_box(const MonoBitmap& bitmap) {
    return {bitmap.width <= text_glyph_width && bitmap.height <= symbol_height,
            (first_ink_row + last_ink_row + 1 - bitmap.height) / 2};
}

// Text characters at the font's size, or narrower, or then shorter, until they fit; symbols at
// the largest size that fits their box.
TextGlyph draw_from_font(const MonoTypeface& face, char32_t character, bool symbol) {
    for (int height = symbol ? 2 * pixel_height : pixel_height; height > pixel_height / 2; --height) {
        for (int width = symbol ? height : pixel_width; width > (symbol ? height - 1 : pixel_width / 2); --width) {
            const MonoBitmap thin = face.render(character, width, height);
            const MonoBitmap bitmap = symbol ? thin : embolden(thin);
            const Placement placement = symbol ? in_symbol_box(bitmap) : on_baseline(bitmap);
            if (placement.fits) return place(bitmap, placement.top);
        }
    }
    throw std::runtime_error("cannot fit the character U+" + std::to_string(character));
}

// The upper and lower halves of the integral sign stand over two lines: their stems run on to
// the cell's edge to meet.
void run_stem_to_edge(TextGlyph& glyph, bool downward) {
    int row = downward ? text_glyph_height - 1 : 0;
    while (glyph[row] == 0) row += downward ? -1 : 1;
    for (int y = row; y >= 0 && y < text_glyph_height; y += downward ? 1 : -1) glyph[y] = glyph[row];
}

}  // namespace

TextFont draw_text_font() {
    const MonoTypeface face(font_file("DejaVuSansMono.ttf"));
    TextFont font{};
    for (int code = 0; code < 256; ++code) {
        const char32_t character = cp437_character(static_cast<uint8_t>(code));
        if (character == U' ' || character == 0xA0) {
            continue;
        }
        std::optional<TextGlyph> drawn = draw_box_character(character);
        if (!drawn) drawn = draw_symbol_dots(character);
        // ‼ ¶ § belong with text; the other control codes' symbols are pictures.
        const bool symbol = code < 0x20 && code != 0x13 && code != 0x14 && code != 0x15;
        font[code] = drawn ? *drawn : draw_from_font(face, character, symbol);
    }
    run_stem_to_edge(font[0xF4], true);
    run_stem_to_edge(font[0xF5], false);
    return font;
}
