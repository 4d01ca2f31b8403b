// The art sources in the repository pass every check the build applies to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/art/source_checks.h"

using ::testing::IsEmpty;

namespace {

// Both ends belong to the range.
bool within(uint8_t colour, int first, int last) { return colour >= first && colour <= last; }

std::string art_path(const std::string& file) { return std::string(VINTRELL_SOURCE_DIR) + "/art/" + file; }

// A failed read is recorded as a test failure but does not stop the test: the caller still gets
// the image, in whatever state the reader left it.
IndexedImage read_source(const std::string& file) {
    IndexedImage image;
    std::string error;
    EXPECT_TRUE(png_read_indexed(art_path(file), image, error)) << error;
    return image;
}

}  // namespace

TEST(CommittedArt, EveryPicturePassesItsChecks) {
    for (const PictureRules& rules : picture_rules()) {
        const std::string member = rules.member;
        // The source is named after the member up to its first dot, so a member a.map is checked
        // from a.png.
        const std::string source = member.substr(0, member.find('.')) + ".png";
        EXPECT_THAT(check_picture(read_source(source), rules), IsEmpty()) << source;
    }
}

TEST(CommittedArt, FontStripIs34GlyphsOf32By32AndPassesItsChecks) {
    const IndexedImage strip = read_source("font.png");
    EXPECT_EQ(strip.width, 34 * 32);
    EXPECT_EQ(strip.height, 32);
    EXPECT_THAT(check_font_strip(strip), IsEmpty());
}

TEST(CommittedArt, ScrollTextPassesItsChecksAndHasTheShowsLength) {
    // Binary mode hands the checks the bytes as they are stored, line ends included.
    std::ifstream in(art_path("scroll.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(check_scroll_text(text), IsEmpty());
    // Counts newline characters, so a last line without one would not be counted.
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_GE(lines, 45);
    EXPECT_LE(lines, 55);
    EXPECT_GE(text.size(), 1800u);
    EXPECT_LE(text.size(), 2200u);
}

TEST(CommittedArt, FontGlyphsAreWholeWithinTheirCells) {
    // A glyph cut off by its cell shows face colours on the cell's edge; only the rim may reach it.
    const IndexedImage strip = read_source("font.png");
    const int cell = strip.height;
    for (int g = 0; g < font_glyph_count; ++g) {
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                // Skips the inside of the cell, leaving its outermost ring: 4 * 31 = 124 pixels of
                // a 32 by 32 cell.
                if (y != 0 && y != cell - 1 && x != 0 && x != cell - 1) {
                    continue;
                }
                // The glyphs lie side by side in one strip, so a row of a glyph starts g * cell
                // pixels into the strip's row. With a strip 1088 wide, glyph 2 at (0, 5) is pixel
                // 5 * 1088 + 64 = 5504.
                const uint8_t colour = strip.pixels[static_cast<size_t>(y) * strip.width + g * cell + x];
                EXPECT_TRUE(colour == 0 || colour == font_last_colour)
                    << "glyph " << g << " has colour " << int{colour} << " at its edge (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(CommittedArt, TitleNameIsOutlinedAgainstItsGreenPanel) {
    // Red on green of like brightness does not read; the name keeps a dark outline between them.
    const IndexedImage title = read_source("brelik.png");
    // Leaves out 48 columns on either side. The last x is width - 49, so its right neighbour at x
    // + 1 is still inside the row.
    const int first_column = 48, last_column = title.width - 49;  // between the sprigs of holly
    auto red = [](uint8_t c) { return within(c, 33, 47); };
    auto green = [](uint8_t c) { return c == 87 || within(c, 97, 111); };
    for (int y = 0; y < title.height; ++y) {
        for (int x = first_column; x <= last_column; ++x) {
            const uint8_t here = title.pixels[static_cast<size_t>(y) * title.width + x];
            const uint8_t right = title.pixels[static_cast<size_t>(y) * title.width + x + 1];
            // Below the last row stands colour 0, which is neither red nor green and so cannot
            // fail the check.
            const uint8_t below = y + 1 < title.height ? title.pixels[static_cast<size_t>(y + 1) * title.width + x] : 0;
            // Right and below are enough: the pairs to the left and above were tested from the
            // neighbour's side. Pixels that touch only at a corner are not compared.
            for (const uint8_t next : {right, below}) {
                EXPECT_FALSE((red(here) && green(next)) || (green(here) && red(next)))
                    << "red and green meet at (" << x << ", " << y << ")";
            }
        }
    }
}
