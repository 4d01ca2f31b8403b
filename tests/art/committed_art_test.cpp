// The art sources in the repository pass every check the build applies to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/art/source_checks.h"

using ::testing::IsEmpty;

namespace {

std::string art_path(const std::string& file) { return std::string(VINTRELL_SOURCE_DIR) + "/art/" + file; }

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
    std::ifstream in(art_path("scroll.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(check_scroll_text(text), IsEmpty());
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_GE(lines, 45);
    EXPECT_LE(lines, 55);
    EXPECT_GE(text.size(), 1800u);
    EXPECT_LE(text.size(), 2200u);
}
