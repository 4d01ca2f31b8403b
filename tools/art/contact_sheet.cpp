/*
 * Lays out pictures and the font strip on a sheet of fixed width, then paints them enlarged. A
 * first pass records positions in unscaled pixels and finds the height; only then can the pixel
 * buffer be sized. A second pass paints each placed item with its frame over the backdrop.
 */
#include "tools/art/contact_sheet.h"

#include <algorithm>

#include "assets/font.h"
#include "tools/art/show_palette.h"

namespace {

constexpr int gap = 10;
constexpr int shelf_width = 760;
constexpr int scale = 2;
constexpr uint32_t backdrop = 0x2A2E38;
constexpr uint32_t frame = 0x6A7080;

// Points into the caller's pictures and strip, so it is valid only during the call.
struct Placed {
    const IndexedImage* image;
    const Palette* palette;
    int x, y;     // on the sheet, before scaling
    int first_x;  // the image's columns first_x to first_x + width - 1 are drawn
    int width;
};

}  // namespace

Sheet contact_sheet(const std::vector<SheetPicture>& pictures, const IndexedImage& font_strip) {
    std::vector<Placed> placed;
    int x = gap;
    int y = gap;
    int shelf_height = 0;
    for (const SheetPicture& picture : pictures) {
        // With pictures 320 wide, the first two start at 10 and 340; a third at 670 would pass
        // 760, so it opens a new shelf.
        if (x > gap && x + picture.image.width + gap > shelf_width) {
            x = gap;
            y += shelf_height + gap;
            shelf_height = 0;
        }
        placed.push_back({&picture.image, picture.palette, x, y, 0, picture.image.width});
        x += picture.image.width + gap;
        shelf_height = std::max(shelf_height, picture.image.height);
    }
    y += shelf_height + gap;
    const int glyph_width = font_strip.width / font_glyph_count;
    // Rounding up gives the first row the extra glyph when the count is odd.
    const int first_row_glyphs = (font_glyph_count + 1) / 2;
    for (int row = 0; row < 2; ++row) {
        const int first = row * first_row_glyphs;
        const int count = row == 0 ? first_row_glyphs : font_glyph_count - first_row_glyphs;
        placed.push_back({&font_strip, &general_palette, gap, y, first * glyph_width, count * glyph_width});
        y += font_strip.height + gap;
    }

    Sheet sheet;
    sheet.width = shelf_width * scale;
    sheet.height = y * scale;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, backdrop);
    auto put = [&sheet](int px, int py, uint32_t colour) {
        for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx) {
                sheet.pixels[static_cast<size_t>(py * scale + dy) * sheet.width + px * scale + dx] = colour;
            }
        }
    };
    for (const Placed& p : placed) {
        const int height = p.image->height;
        // Running from -1 to the size inclusive adds the one-pixel frame, which lies in the gap.
        for (int fy = -1; fy <= height; ++fy) {
            for (int fx = -1; fx <= p.width; ++fx) {
                const bool inside = fx >= 0 && fx < p.width && fy >= 0 && fy < height;
                const uint8_t colour =
                    inside ? p.image->pixels[static_cast<size_t>(fy) * p.image->width + p.first_x + fx] : 0;
                put(p.x + fx, p.y + fy, inside ? widened_rgb(*p.palette, colour) : frame);
            }
        }
    }
    return sheet;
}
