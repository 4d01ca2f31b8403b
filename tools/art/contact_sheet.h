// One review image of all the show's pictures in their palettes and the whole font.
#pragma once
#include <cstdint>
#include <vector>

#include "assets/palette.h"
#include "platform/host/png_io.h"

struct SheetPicture {
    IndexedImage image;
    const Palette* palette;
};

struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

// Pictures are laid out in rows in the order given, each in a thin frame, then the font strip
// in two rows of glyphs set side by side as the scroller sets them; all at twice their size.
Sheet contact_sheet(const std::vector<SheetPicture>& pictures, const IndexedImage& font_strip);
