/*
 * Runs the font and scroll text loaders on made-up archives and checks what they leave in
 * font_glyphs, its two sizes and scroll_text. Each test builds its TestArchive before it loads,
 * because the loaders find their members there. An unusable font or a missing member ends the
 * process with status 1, so those loads run through process_exit_status.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../scenes/test_archive.h"
#include "assets/font.h"
#include "support/process_exit_status.h"

namespace {

// glyph_bytes is separate from the sizes so that a header can announce more than follows: 32 x 32
// announces 34816 bytes, and one case supplies 1000.
std::vector<uint8_t> font_file(uint16_t width, uint16_t height, size_t glyph_bytes) {
    std::vector<uint8_t> glyphs(glyph_bytes);
    for (size_t i = 0; i < glyph_bytes; ++i) {
        glyphs[i] = static_cast<uint8_t>(112 + i % 10);
    }
    return picture_file(width, height, glyphs);  // the same two-size header
}

std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

std::string loaded_text(const std::string& member) {
    TestArchive archive({{"SCROLL.TXT", text(member)}, {"FONT.MAP", font_file(4, 1, 34 * 4)}});
    load_scroll_text();
    // The conversion copies up to the first zero byte, so the result also depends on the
    // terminator.
    return scroll_text;
}

TEST(LoadFont, ReadsTheWholeStrip) {
    const std::vector<uint8_t> file = font_file(32, 32, 34816);
    ASSERT_EQ(file.size(), 34820u);
    TestArchive archive({{"FONT.MAP", file}, {"SCROLL.TXT", text("A\r\n")}});
    load_font();
    EXPECT_EQ(font_glyph_width, 32);
    EXPECT_EQ(font_glyph_height, 32);
    ASSERT_NE(font_glyphs, nullptr);
    EXPECT_EQ(0, std::memcmp(font_glyphs, file.data() + 4, 34816));
    release_font();
    EXPECT_EQ(font_glyphs, nullptr);
}

TEST(LoadFont, UnusableStripsEndTheProcess) {
    // The 6 x 8 strip has all its 34 * 48 bytes, so only its width is at fault; 48 x 48 gives 34 *
    // 2304 = 78336 bytes.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"glyph width 0", font_file(0, 32, 0)},
        {"glyph height 0", font_file(32764, 0, 0)},  // no glyph data to bound the width
        {"width not a multiple of 4", font_file(6, 8, 34 * 48)},
        {"glyph data over 65535 bytes", font_file(48, 48, 34 * 48 * 48)},
        {"shorter than announced", font_file(32, 32, 1000)},
    };
    for (const auto& c : cases) {
        // FONT.MAP is listed last so that the short strip meets the end of the archive and not
        // another member's bytes.
        TestArchive archive({{"SCROLL.TXT", text("A")}, {"FONT.MAP", c.file}});
        EXPECT_EQ(process_exit_status(load_font), 1) << c.what;
    }
}

TEST(LoadFont, MissingMembersEndTheProcess) {
    TestArchive archive({{"OTHER.MAP", picture_file(1, 1, {1})}});
    EXPECT_EQ(process_exit_status(load_font), 1);
    EXPECT_EQ(process_exit_status(load_scroll_text), 1);
}

TEST(LoadScrollText, LinesRunTogether) {
    const struct {
        std::string member, loaded;
    } cases[] = {
        {"XY\r\nZ\r\n", "XY Z "},
        {"XY\r\nZ", "XY Z"},  // no line end after the last line: no trailing space
        {"", ""},
        {"A\r\rB\n", "AB "},  // text mode drops every carriage return
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loaded_text(c.member), c.loaded) << c.member;
    }
}

TEST(LoadScrollText, StopsAtTheMemberEnd) {
    // The member's 0x1A trailer ends the text-mode stream: nothing of the next member follows.
    TestArchive archive({{"SCROLL.TXT", text("HI\r\n")}, {"ZZZ.MAP", text("MORE TEXT")}});
    load_scroll_text();
    EXPECT_STREQ(scroll_text, "HI ");
}

TEST(LoadScrollText, KeepsTheFirst8191Characters) {
    std::string member;
    for (int i = 0; i < 9000; ++i) {
        member += static_cast<char>('A' + i % 26);
    }
    // With the buffer filled with nonzero bytes, index 8191 can hold a zero only if the load
    // writes it.
    std::memset(scroll_text, 0x55, sizeof scroll_text);
    EXPECT_EQ(loaded_text(member), member.substr(0, 8191));
    EXPECT_EQ(scroll_text[8191], '\0');
    // Exactly full also fits.
    EXPECT_EQ(loaded_text(member.substr(0, 8191)), member.substr(0, 8191));
}

}  // namespace
