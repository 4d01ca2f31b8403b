/*
 * Loads a font through FreeType and turns single characters into bitmaps of one byte per dot.
 * render sets the size on the shared face, loads and rasterises the glyph, unpacks its bits and
 * passes them through crop_to_ink. Because the face holds the current size and glyph, calls on one
 * object must not overlap.
 */
#include "tools/art/generator/mono_typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

MonoBitmap crop_to_ink(const MonoBitmap& bitmap) {
    // These start inverted, so a bitmap without ink keeps right <= left. right and bottom lie one
    // past the last ink.
    int left = bitmap.width, right = 0, top = bitmap.height, bottom = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y)) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        }
    }
    MonoBitmap out;
    if (right <= left) {
        return out;
    }
    out.width = right - left;
    out.height = bottom - top;
    out.left = bitmap.left + left;
    // top counts upwards from the baseline, so cutting 2 blank rows from a top of 10 leaves 8.
    out.top = bitmap.top - top;
    out.dots.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.dots[static_cast<size_t>(y) * out.width + x] = bitmap.at(left + x, top + y) ? 1 : 0;
        }
    }
    return out;
}

MonoTypeface::MonoTypeface(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        // The destructor does not run when the constructor throws, so the library is released
        // here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot load the font " + path);
    }
}

MonoTypeface::~MonoTypeface() {
    // The face goes first, because closing the library also destroys the faces it still owns.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

bool MonoTypeface::has(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

MonoBitmap MonoTypeface::render(char32_t character, int pixel_width, int pixel_height) const {
    FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(pixel_width), static_cast<FT_UInt>(pixel_height));
    const FT_UInt index = FT_Get_Char_Index(face_, character);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0) {
        throw std::runtime_error("cannot draw the character U+" + std::to_string(character));
    }
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    MonoBitmap out{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), face_->glyph->bitmap_left,
                   face_->glyph->bitmap_top, {}};
    out.dots.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Eight dots share a byte, leftmost in the highest bit: x = 10 reads byte 1 shifted
            // right by 5. Rows are pitch bytes apart, which may exceed the bytes their dots need.
            out.dots[static_cast<size_t>(y) * out.width + x] = bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8) & 1;
        }
    }
    // The rendered bitmap may carry blank rows or columns at its edges.
    return crop_to_ink(out);
}
