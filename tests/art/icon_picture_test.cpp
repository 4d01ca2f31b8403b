// The program's icon as a person sees it: the drawn part of a picture, crisp where it is enlarged,
// averaged in linear light and partly transparent at its edges where it is reduced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/art/icon_picture.h"

namespace {

constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t red = 0xFFFF0000u;

// A picture from rows of characters: '.' the background (colour 0), 'W' white, 'R' red, 'K' black.
IndexedImage picture(const std::vector<std::string>& rows) {
    IndexedImage image{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {},
                       {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0}};
    for (const std::string& row : rows) {
        for (char c : row) {
            image.pixels.push_back(c == 'W' ? 1 : c == 'R' ? 2 : c == 'K' ? 3 : 0);
        }
    }
    return image;
}

// The icon's pixels as rows of characters: '.' wholly transparent, 'W' and 'R' opaque white and red.
std::vector<std::string> seen(const Icon& icon) {
    std::vector<std::string> rows;
    for (int y = 0; y < icon.size; ++y) {
        std::string row;
        for (int x = 0; x < icon.size; ++x) {
            const uint32_t pixel = icon.pixels[static_cast<size_t>(y) * icon.size + x];
            row += pixel == 0 ? '.' : pixel == white ? 'W' : pixel == red ? 'R' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

uint32_t alpha(uint32_t pixel) { return pixel >> 24; }
uint32_t channel(uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

// The drawn part, 3 x 2 here, is cut out and centred on a square; whole multiples, centred.
TEST(IconPicture, EnlargesTheDrawnPartByWholeMultiplesCentred) {
    const IndexedImage source = picture({
        "......",
        "..WRW.",
        "...R..",
        "......",
    });
    struct Case {
        int size;
        std::vector<std::string> icon;
    } cases[] = {
        {3, {"WRW", ".R.", "..."}},
        {4, {"WRW.", ".R..", "....", "...."}},  // one left over, at the far side
        {8, {"........",
             ".WWRRWW.",
             ".WWRRWW.",
             "...RR...",
             "...RR...",
             "........",
             "........",
             "........"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seen(icon_from_picture(source, c.size)), c.icon) << c.size;
    }
}

TEST(IconPicture, ReducesInLinearLightWithTheDrawnShareAsOpacity) {
    // One white in four: a quarter of white's light is 137 when encoded, not the 64 of a plain
    // average of the levels.
    const Icon mixed = icon_from_picture(picture({"WK", "KK"}), 1);
    EXPECT_EQ(mixed.pixels, std::vector<uint32_t>{0xFF898989u});
    // Half the square drawn, in white: white at half opacity.
    const Icon half = icon_from_picture(picture({".W.", "..W"}), 1);
    EXPECT_EQ(half.pixels, std::vector<uint32_t>{0x80FFFFFFu});
}

TEST(IconPicture, NothingDrawnGivesATransparentIcon) {
    EXPECT_EQ(seen(icon_from_picture(picture({"...", "..."}), 2)), (std::vector<std::string>{"..", ".."}));
}

// The committed tree, which the build makes the icon from, reads as a tree at every size the
// icon is installed at: a point at the top, wide below, green in the middle, nothing in the
// top corners, and crisp (only opaque and wholly transparent pixels) where it is enlarged.
TEST(IconPicture, TheTreeReadsAsATreeAtEverySize) {
    IndexedImage tree;
    std::string error;
    ASSERT_TRUE(png_read_indexed(VINTRELL_SOURCE_DIR "/art/tree.png", tree, error)) << error;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const Icon icon = icon_from_picture(tree, size);
        ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(size) * size);
        auto at = [&](int x, int y) { return icon.pixels[static_cast<size_t>(y) * size + x]; };
        auto drawn_width = [&](int y) {
            int width = 0;
            for (int x = 0; x < size; ++x) {
                width += alpha(at(x, y)) >= 128;
            }
            return width;
        };
        EXPECT_LT(3 * drawn_width(size / 5), drawn_width(size * 3 / 4)) << size;
        EXPECT_GT(drawn_width(size * 3 / 4), size * 2 / 3) << size;
        const uint32_t middle = at(size / 2, size / 2);
        EXPECT_EQ(alpha(middle), 255u) << size;
        EXPECT_GT(channel(middle, 8), 2 * channel(middle, 16)) << size;
        EXPECT_GT(channel(middle, 8), 2 * channel(middle, 0)) << size;
        EXPECT_EQ(at(0, 0), 0u) << size;
        EXPECT_EQ(at(size - 1, 0), 0u) << size;
        if (size >= 128) {
            for (uint32_t pixel : icon.pixels) {
                ASSERT_TRUE(alpha(pixel) == 0 || alpha(pixel) == 255) << size;
            }
        }
    }
}

}  // namespace
