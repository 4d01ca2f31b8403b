// The converter's refusals: every way a source can be unusable, and the sound sources it accepts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "art_fixture.h"
#include "tools/art/source_checks.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The member must be one of the names in the rules, since the lookup's pointer is dereferenced
// here.
const PictureRules& rules_of(const char* member) { return *picture_rules_for(member); }

}  // namespace

TEST(PictureChecks, SoundPicturesOfEveryMemberPass) {
    for (const PictureRules& rules : picture_rules()) {
        EXPECT_THAT(check_picture(sound_picture(rules), rules), IsEmpty()) << rules.member;
    }
}

// Each case spoils one thing in a sound picture and expects exactly one message, so a fault must
// not set off further complaints. Many cases sit just past a limit: with 8 blank columns on each
// side, a logo 320 wide may use columns 8 to 311, so 7 and 312 are refused.
TEST(PictureChecks, RefusesEachFault) {
    const struct {
        const char* what;
        const char* member;
        std::function<void(IndexedImage&)> spoil;
        const char* message;
    } cases[] = {
        {"one column too wide", "qir.map", [](IndexedImage& i) { i = {321, 140, std::vector<uint8_t>(321 * 140), i.palette}; },
         "size 321 x 140, the show needs 320 x 140"},
        {"colour 1 in the logo", "qir.map", [](IndexedImage& i) { set_pixel(i, 100, 50, 1); },
         "colour 1 at (100, 50) (1 pixels) is outside the allowed 0, 2-63"},
        {"colour 64 in the logo", "qir.map", [](IndexedImage& i) { set_pixel(i, 200, 60, 64); },
         "colour 64 at (200, 60)"},
        {"colour 3 in the presents picture", "pres.map", [](IndexedImage& i) { set_pixel(i, 100, 20, 3); },
         "outside the allowed 0, 4-233"},
        {"colour 234 in the presents picture", "pres.map", [](IndexedImage& i) { set_pixel(i, 100, 20, 234); },
         "colour 234"},
        {"colour 13 in the tree", "tree.map", [](IndexedImage& i) { set_pixel(i, 80, 60, 13); }, "colour 13"},
        {"logo touching the left margin", "qir.map", [](IndexedImage& i) { set_pixel(i, 7, 70, 30); },
         "row 70 has colour 30 at column 7, inside the 8 blank columns"},
        {"logo touching the right margin", "qir.map", [](IndexedImage& i) { set_pixel(i, 312, 3, 30); },
         "row 3 has colour 30 at column 312"},
        {"presents inside its 26 columns", "pres.map", [](IndexedImage& i) { set_pixel(i, 25, 10, 100); },
         "column 25, inside the 26 blank columns"},
        {"tree inside its 13 columns", "tree.map", [](IndexedImage& i) { set_pixel(i, 147, 10, 100); },
         "column 147, inside the 13 blank columns"},
        {"tree drawn on its fifth-last row", "tree.map", [](IndexedImage& i) { set_pixel(i, 80, 125, 100); },
         "row 125 must be blank"},
        {"title drawn on its last row", "brelik.map", [](IndexedImage& i) { set_pixel(i, 0, 34, 4); },
         "row 34 must be blank"},
        {"a used colour shown wrongly", "ending.map", [](IndexedImage& i) { i.palette[3 * 112] ^= 0x40; },
         "palette entry 112 differs from the show's palette"},
        {"a used colour with no palette entry", "ending.map", [](IndexedImage& i) { i.palette.resize(3 * 100); },
         "palette entry 112 differs"},
    };
    for (const auto& c : cases) {
        const PictureRules& rules = rules_of(c.member);
        IndexedImage image = sound_picture(rules);
        // Both ending.map cases spoil palette entry 112, so the picture must first use that
        // colour. One flips a bit of its red byte at 3 * 112 = 336, the other cuts the palette to
        // entries 0 to 99.
        if (std::string(c.member) == "ending.map") {
            set_pixel(image, 150, 40, 112);
        }
        c.spoil(image);
        const std::vector<std::string> problems = check_picture(image, rules);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_THAT(problems[0], HasSubstr(c.message)) << c.what;
    }
}

TEST(PictureChecks, OneMessageStandsForEveryRowWithTheSameFault) {
    const PictureRules& tree = rules_of("tree.map");
    IndexedImage image = sound_picture(tree);
    // Column 0 lies in the left margin, so all 130 rows break the margin rule, and rows 125 to 129
    // also break the blank-row rule. That gives two messages: row 0 and 129 more, then row 125 and
    // 4 more.
    for (int y = 0; y < tree.height; ++y) {
        set_pixel(image, 0, y, 100);
    }
    // ElementsAre also fixes the order, margins before blank rows. The plain string must match in
    // full, while HasSubstr leaves the end of the first message to the check below.
    EXPECT_THAT(check_picture(image, tree),
                ElementsAre(HasSubstr("row 0 has colour 100 at column 0, inside the 13 blank columns"),
                            "row 125 must be blank (it falls past the shown screen) but has colour 100 at column 0 "
                            "(and 4 more rows)"));
    EXPECT_THAT(check_picture(image, tree)[0], HasSubstr("(and 129 more rows)"));
}

// The counterpart of the refused cases: with 13 blank columns on each side of 160, columns 13 to
// 146 are free, and one step outward, at 147, is refused. Likewise row 124 may be drawn on and row
// 125 may not.
TEST(PictureChecks, EdgesOfTheMarginsAndBlankRowsAreAllowed) {
    const PictureRules& tree = rules_of("tree.map");
    IndexedImage image = sound_picture(tree);
    set_pixel(image, 13, 0, 100);    // first column past the left margin
    set_pixel(image, 146, 0, 100);   // last column before the right margin
    set_pixel(image, 80, 124, 100);  // the last row that is shown
    EXPECT_THAT(check_picture(image, tree), IsEmpty());
}

TEST(FontChecks, SoundStripPasses) { EXPECT_THAT(check_font_strip(sound_font_strip()), IsEmpty()); }

// The sizes are picked so that one rule fails at a time: 1089 is 32 * 34 + 1; 30 * 34 divides
// evenly but 30 is no multiple of 4; glyphs of 32 x 41 come to 44608 bytes, below the 65535 limit.
// Colour 115 is within the allowed 112-121, so in glyph 33 it breaks only the blank rule, and the
// message gives its column within the glyph, 5, and not 33 * 32 + 5 = 1061.
TEST(FontChecks, RefusesEachFault) {
    const struct {
        const char* what;
        std::function<void(IndexedImage&)> spoil;
        const char* message;
    } cases[] = {
        {"not 34 glyphs", [](IndexedImage& s) { s = {1089, 32, std::vector<uint8_t>(1089 * 32), s.palette}; },
         "width 1089 is not 34 glyphs side by side"},
        {"glyph width 30", [](IndexedImage& s) { s = {30 * 34, 32, std::vector<uint8_t>(30 * 34 * 32), s.palette}; },
         "glyph width 30 is not a multiple of 4"},
        {"taller than the band", [](IndexedImage& s) { s = {32 * 34, 41, std::vector<uint8_t>(32 * 34 * 41), s.palette}; },
         "glyph height 41 exceeds the scroller's 40 rows"},
        {"a mark in the blank glyph", [](IndexedImage& s) { set_pixel(s, 33 * 32 + 5, 7, 115); },
         "glyph 33 must be all colour 0 but has colour 115 at (5, 7)"},
        {"colour 122", [](IndexedImage& s) { set_pixel(s, 3, 3, 122); }, "colour 122 at (3, 3)"},
        {"colour 111", [](IndexedImage& s) { set_pixel(s, 3, 3, 111); }, "outside the allowed 0, 112-121"},
    };
    for (const auto& c : cases) {
        IndexedImage strip = sound_font_strip();
        c.spoil(strip);
        const std::vector<std::string> problems = check_font_strip(strip);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_THAT(problems[0], HasSubstr(c.message)) << c.what;
    }
}

// 52 is a multiple of 4 and 40 rows is the tallest allowed, so only the total is too large: 52 *
// 34 * 40 = 70720.
TEST(FontChecks, GlyphDataOver65535BytesIsRefused) {
    // Glyphs of 52 x 40 pass every other check.
    IndexedImage strip{52 * 34, 40, std::vector<uint8_t>(52 * 34 * 40), widened_palette(general_palette)};
    EXPECT_THAT(check_font_strip(strip), ElementsAre(HasSubstr("glyph data of 70720 bytes exceeds 65535")));
}

TEST(ScrollTextChecks, SoundTextPasses) {
    // An empty text has no line that could lack its CR LF, so it passes.
    EXPECT_THAT(check_scroll_text(""), IsEmpty());
    EXPECT_THAT(check_scroll_text("Hello, world! It's a \"test\"; done -.\r\nXY\r\n"), IsEmpty());
    // 75 characters is the longest line allowed, the line end not counted; the table below refuses
    // 76.
    EXPECT_THAT(check_scroll_text(std::string(75, 'A') + "\r\n"), IsEmpty());
}

// The message names a printable character as itself and other bytes by number. Byte 0xE9 must read
// as 233, so it has to be taken as unsigned; a signed char would give -23.
TEST(ScrollTextChecks, RefusesEachFault) {
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"a digit", "Year 1\r\n", "line 1, column 6: '1' is not in the font"},
        {"a colon", "OK\r\nA:B\r\n", "line 2, column 2: ':' is not in the font"},
        {"a question mark", "Why?\r\n", "'?' is not in the font"},
        {"a tab", "A\tB\r\n", "byte 9 is not in the font"},
        {"the end-of-text byte", "A\x1a\r\n", "byte 26 is not in the font"},
        {"a byte above 127", "A\xe9\r\n", "byte 233 is not in the font"},
        {"a bare line feed", "AB\nCD\r\n", "line 1, column 3: line ended by a bare line feed, not CR LF"},
        {"a lone carriage return", "AB\rCD\r\n", "carriage return without a line feed"},
        {"no line end at the end", "AB\r\nCD", "line 2 is not ended by CR LF"},
        {"a line of 76 characters", std::string(76, 'A') + "\r\n", "line 1 is longer than 75 characters"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> problems = check_scroll_text(c.text);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_THAT(problems[0], HasSubstr(c.message)) << c.what;
    }
}

TEST(ScrollTextChecks, TextThatOverflowsTheShowsBufferIsRefused) {
    std::string text;
    // These lines load as 109 * 75 = 8175 characters, and the line of Bs adds 16 to make 8191. The
    // text itself is 8301 bytes long by then, so the limit counts loaded characters, with each CR
    // LF as one.
    for (int line = 0; line < 109; ++line) {
        text += std::string(74, 'A') + "\r\n";  // 75 characters once loaded: the line feed is a space
    }
    text += std::string(15, 'B') + "\r\n";  // 8191 in all, the most the show holds
    EXPECT_THAT(check_scroll_text(text), IsEmpty());
    text += "C\r\n";
    // C and the space for its line end add two: 8191 + 2 = 8193.
    EXPECT_THAT(check_scroll_text(text), ElementsAre(HasSubstr("loads as 8193 characters")));
}
