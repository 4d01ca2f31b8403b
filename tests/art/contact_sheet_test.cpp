// The contact sheet shows each picture's pixels in its own palette, framed, at twice their size.
#include <gtest/gtest.h>

#include "tools/art/contact_sheet.h"
#include "tools/art/member_rules.h"
#include "tools/art/show_palette.h"

TEST(ContactSheet, PicturesAppearInTheirPalettesAndTheFontFollows) {
    const IndexedImage logo{2, 1, {2, 63}, {}};
    const IndexedImage title{1, 1, {32}, {}};
    IndexedImage font{34 * 4, 2, std::vector<uint8_t>(34 * 4 * 2, 0), {}};
    font.pixels[0] = 112;
    const Sheet sheet = contact_sheet({{logo, &logo_palette}, {title, &general_palette}}, font);
    auto colour = [&sheet](int x, int y) { return sheet.pixels[static_cast<size_t>(y) * sheet.width + x]; };

    // The first picture sits one gap in; each of its pixels covers two by two sheet pixels.
    const int gap = 10;
    EXPECT_EQ(colour(2 * gap, 2 * gap), widened_rgb(logo_palette, 2));
    EXPECT_EQ(colour(2 * gap + 3, 2 * gap + 1), widened_rgb(logo_palette, 63));
    // The same index means another colour in another palette: the title's 32 is red.
    EXPECT_EQ(colour(2 * (gap + 2 + gap), 2 * gap), widened_rgb(general_palette, 32));
    EXPECT_EQ(widened_rgb(general_palette, 32), 0xFF0000u);
    // A frame around each picture sets it off from the backdrop and from its black pixels.
    EXPECT_NE(colour(2 * gap - 1, 2 * gap), colour(0, 0));
    // The font's first glyph starts one gap below the pictures' row.
    EXPECT_EQ(colour(2 * gap, 2 * (gap + 1 + gap)), widened_rgb(general_palette, 112));
}
