/*
 * Renders text with FreeType into fields of coverage from 0 to 1. set_uncropped lays the
 * characters along a baseline on an oversized canvas, then ink_box and crop cut away the empty
 * border. set_text does this once, set_text_to_fit repeats it at shrinking sizes, and set_glyph
 * places a single character's ink in a fixed cell. Each call to set_text or set_glyph opens the
 * font file anew, and failures to load a font or draw a character are thrown as
 * std::runtime_error.
 */
#include "tools/art/generator/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// Owns the FreeType library handle and one face opened from it. Copying is disabled because two
// owners would release the same handles twice.
struct Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit Face(const std::string& path) {
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            throw std::runtime_error("cannot load the font " + path);
        }
    }
    ~Face() {
        // The face goes first: closing the library also destroys its faces, which would leave this
        // handle dangling.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
};

// The text's coverage on a generous canvas, pen starting at (pad, baseline).
Field set_uncropped(FT_Face face, const std::string& text, float pixel_size, float tracking, int& baseline) {
    // A width of 0 means the same as the height. The size is rounded to whole pixels, so two
    // nearby values of pixel_size can draw glyphs of the same size.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixel_size)));
    const int pad = static_cast<int>(pixel_size);
    baseline = 2 * pad;
    // Allows two pads of width per byte of text plus margins, and two pads above and below the
    // baseline. At size 20, "AB" gets 160 x 80 samples with the baseline at row 40.
    Field canvas(static_cast<int>(text.size() + 2) * 2 * pad, 4 * pad);
    float pen = static_cast<float>(pad);
    FT_UInt previous = 0;
    for (char c : text) {
        // Text is read a byte at a time, each byte taken as a character code from 0 to 255. The
        // cast stops bytes above 0x7F from turning negative.
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
        if (previous != 0) {
            FT_Vector kerning;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
            // FreeType gives distances in 64ths of a pixel here, so a kerning of -96 moves the pen
            // back by 1.5.
            pen += static_cast<float>(kerning.x) / 64.0f;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
            throw std::runtime_error(std::string("cannot draw the character ") + c);
        }
        const FT_GlyphSlot slot = face->glyph;
        Field glyph(static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows));
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                // Rows are pitch bytes apart, which can be more than the bitmap's width.
                glyph.at(x, y) = slot->bitmap.buffer[y * slot->bitmap.pitch + x] / 255.0f;
            }
        }
        // bitmap_left runs from the pen to the bitmap's left edge. bitmap_top is the height of its
        // top row above the baseline, subtracted because y grows downwards here.
        stamp_max(canvas, glyph, static_cast<int>(std::lround(pen)) + slot->bitmap_left, baseline - slot->bitmap_top);
        pen += static_cast<float>(slot->advance.x) / 64.0f + tracking;
        previous = index;
    }
    return canvas;
}

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
};

Box ink_box(const Field& field) {
    // Starts inside out so that the first inked sample sets all four sides. Without ink it stays
    // that way, and crop turns it into an empty field.
    Box box{field.width, field.height, 0, 0};
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            if (field.at(x, y) > 0.0f) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

Field crop(const Field& field, const Box& box) {
    Field out(std::max(0, box.right - box.left), std::max(0, box.bottom - box.top));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.at(x, y) = field.at(box.left + x, box.top + y);
        }
    }
    return out;
}

}  // namespace

// ART_FONT_DIR, when set, replaces the default directory.
std::string font_file(const std::string& name) {
    const char* directory = std::getenv("ART_FONT_DIR");
    return std::string(directory ? directory : "/usr/share/fonts/truetype/dejavu") + "/" + name;
}

Field set_text(const std::string& font, const std::string& text, float pixel_size, float tracking) {
    Face face(font);
    int baseline = 0;
    const Field canvas = set_uncropped(face.face, text, pixel_size, tracking, baseline);
    return crop(canvas, ink_box(canvas));
}

Field set_text_to_fit(const std::string& font, const std::string& text, int max_width, int max_height,
                      float tracking_per_size) {
    float size = static_cast<float>(max_height);
    for (int round = 0; round < 40; ++round) {
        const Field ink = set_text(font, text, size, size * tracking_per_size);
        // Empty ink, as from a text of spaces, passes here for limits of zero or more, so the
        // divisions below never meet a zero size.
        if (ink.width <= max_width && ink.height <= max_height) {
            return ink;
        }
        // Scales by the tighter of the two ratios, and 1.5% more so that rounding does not stall
        // the search: ink twice too wide at size 40 is tried next at 19.7.
        size *= 0.985f * std::min(static_cast<float>(max_width) / static_cast<float>(ink.width),
                                  static_cast<float>(max_height) / static_cast<float>(ink.height));
    }
    throw std::runtime_error("cannot fit the text " + text);
}

Field set_glyph(const std::string& font, char character, float pixel_size, int cell_width, int cell_height,
                int baseline, float stretch, int max_width, int foot) {
    Face face(font);
    int canvas_baseline = 0;
    const Field canvas = set_uncropped(face.face, std::string(1, character), pixel_size, 0, canvas_baseline);
    const Box box = ink_box(canvas);
    Field ink = crop(canvas, box);
    // Only the width changes, and max_width wins over stretch: ink 10 wide with stretch 1.3 and a
    // limit of 12 becomes 12, not 13.
    const int wanted = std::min(static_cast<int>(std::lround(static_cast<float>(ink.width) * stretch)), max_width);
    if (wanted != ink.width) {
        ink = resized(ink, wanted, ink.height);
    }
    Field cell(cell_width, cell_height);
    // The first value puts the ink on the baseline, the second keeps foot rows free below it, and
    // the smaller, higher one wins. With baseline 24, ink rising 15 and 20 high, cell height 32
    // and foot 4, the choice is between 9 and 8, so the ink moves up one row.
    const int top = std::min(baseline - (canvas_baseline - box.top), cell_height - foot - ink.height);
    stamp_max(cell, ink, (cell_width - ink.width) / 2, top);
    return cell;
}
