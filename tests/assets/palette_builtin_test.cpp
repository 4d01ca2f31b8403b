// The built-in palettes: general_palette entry by entry against its table of values, the
// fixed entries of presents_palette and the structure of all three.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "assets/palette.h"

namespace {

// general_palette as a table: a range of entries, then one (red,green,blue) per entry, or one
// followed by "each".
const char* const general_table =
    "| 0-15 | (0,0,0) (0,0,42) (0,42,0) (0,42,42) (42,0,0) (42,0,42) (42,21,0) (42,42,42) (21,21,21) (21,21,63) (21,63,21) (21,63,63) (63,21,21) (63,21,63) (63,63,21) (63,63,63) |\n"
    "| 16-31 | (59,59,59) (55,55,55) (52,52,52) (48,48,48) (45,45,45) (42,42,42) (38,38,38) (35,35,35) (31,31,31) (28,28,28) (25,25,25) (21,21,21) (18,18,18) (14,14,14) (11,11,11) (8,8,8) |\n"
    "| 32-47 | (63,0,0) (59,0,0) (56,0,0) (53,0,0) (50,0,0) (47,0,0) (44,0,0) (41,0,0) (38,0,0) (34,0,0) (31,0,0) (28,0,0) (25,0,0) (22,0,0) (19,0,0) (16,0,0) |\n"
    "| 48-55 | (63,54,54) (63,46,46) (63,39,39) (63,31,31) (63,23,23) (63,16,16) (63,8,8) (63,0,0) |\n"
    "| 56-63 | (63,42,23) (63,38,16) (63,34,8) (63,30,0) (57,27,0) (51,24,0) (45,21,0) (39,19,0) |\n"
    "| 64-79 | (63,63,54) (63,63,46) (63,63,39) (63,63,31) (63,62,23) (63,61,16) (63,61,8) (63,61,0) (57,54,0) (51,49,0) (45,43,0) (39,39,0) (33,33,0) (28,27,0) (22,21,0) (16,16,0) |\n"
    "| 80-87 | (52,63,23) (49,63,16) (45,63,8) (40,63,0) (36,57,0) (32,51,0) (29,45,0) (24,39,0) |\n"
    "| 88-95 | (54,63,54) (47,63,46) (39,63,39) (32,63,31) (24,63,23) (16,63,16) (8,63,8) (0,63,0) |\n"
    "| 96-111 | (0,63,0) (0,59,0) (0,56,0) (0,53,0) (1,50,0) (1,47,0) (1,44,0) (1,41,0) (1,38,0) (1,34,0) (1,31,0) (1,28,0) (1,25,0) (1,22,0) (1,19,0) (1,16,0) |\n"
    "| 112-127 | (54,63,63) (46,63,63) (39,63,63) (31,63,62) (23,63,63) (16,63,63) (8,63,63) (0,63,63) (0,57,57) (0,51,51) (0,45,45) (0,39,39) (0,33,33) (0,28,28) (0,22,22) (0,16,16) |\n"
    "| 128-135 | (23,47,63) (16,44,63) (8,42,63) (0,39,63) (0,35,57) (0,31,51) (0,27,45) (0,23,39) |\n"
    "| 136-143 | (54,54,63) (46,47,63) (39,39,63) (31,32,63) (23,24,63) (16,16,63) (8,9,63) (0,1,63) |\n"
    "| 144-159 | (0,0,63) (0,0,59) (0,0,56) (0,0,53) (0,0,50) (0,0,47) (0,0,44) (0,0,41) (0,0,38) (0,0,34) (0,0,31) (0,0,28) (0,0,25) (0,0,22) (0,0,19) (0,0,16) |\n"
    "| 160-175 | (60,54,63) (57,46,63) (54,39,63) (52,31,63) (50,23,63) (47,16,63) (45,8,63) (42,0,63) (38,0,57) (32,0,51) (29,0,45) (24,0,39) (20,0,33) (17,0,28) (13,0,22) (10,0,16) |\n"
    "| 176-191 | (63,54,63) (63,46,63) (63,39,63) (63,31,63) (63,23,63) (63,16,63) (63,8,63) (63,0,63) (56,0,57) (50,0,51) (45,0,45) (39,0,39) (33,0,33) (27,0,28) (22,0,22) (16,0,16) |\n"
    "| 192-207 | (63,58,55) (63,56,52) (63,54,49) (63,53,47) (63,51,44) (63,49,41) (63,47,39) (63,46,36) (63,44,32) (63,41,28) (63,39,24) (60,37,23) (58,35,22) (55,34,21) (52,32,20) (50,31,19) |\n"
    "| 208-223 | (47,30,18) (45,28,17) (42,26,16) (40,25,15) (39,24,14) (36,23,13) (34,22,12) (32,20,11) (29,19,10) (27,18,9) (23,16,8) (21,15,7) (18,14,6) (16,12,6) (14,11,5) (10,8,3) |\n"
    "| 224-231 | (0,0,0) each |\n"
    "| 232-254 | (49,10,10) (49,19,10) (49,29,10) (49,39,10) (49,49,10) (39,49,10) (29,49,10) (19,49,10) (10,49,12) (10,49,23) (10,49,34) (10,49,45) (10,42,49) (10,31,49) (10,20,49) (11,10,49) (22,10,49) (33,10,49) (44,10,49) (49,10,43) (49,10,32) (49,10,21) (49,10,10) |\n"
    "| 255 | (63,63,63) |\n";

// The tables and expectations here use channel values from 0 to 63.
struct Rgb {
    int red, green, blue;
};

// Entries are appended in row order, and a row's range serves only to count its values. A missing
// row therefore shifts what follows, and the caller's check for 256 entries catches it.
std::vector<Rgb> expand_table() {
    std::vector<Rgb> entries;
    const std::string table = general_table;
    // Group 1 is the first entry, group 2 the last and group 3 the values up to the closing bar.
    // Group 2 is optional, as the row for 255 has a single number, and last then equals first.
    const std::regex row(R"(\| (\d+)(?:-(\d+))? \| ([^|]*) \|)");
    const std::regex triple(R"(\((\d+),(\d+),(\d+)\))");
    // The iterators refer to the text and the regex they search, so table, values, row and triple
    // are named objects that outlive the loops using them. The default-made iterator marks the end
    // for both loops.
    for (std::sregex_iterator r(table.begin(), table.end(), row), end; r != end; ++r) {
        const int first = std::stoi((*r)[1]);
        const int last = (*r)[2].matched ? std::stoi((*r)[2]) : first;
        const std::string values = (*r)[3];
        std::vector<Rgb> listed;
        for (std::sregex_iterator t(values.begin(), values.end(), triple); t != end; ++t) {
            listed.push_back({std::stoi((*t)[1]), std::stoi((*t)[2]), std::stoi((*t)[3])});
        }
        if (values.find("each") != std::string::npos) {
            listed.assign(static_cast<size_t>(last - first + 1), listed.at(0));
        }
        // The row 16-31 must give 31 - 16 + 1 = 16 values. This cannot be an ASSERT, which returns
        // without a value and so needs a void function.
        EXPECT_EQ(listed.size(), static_cast<size_t>(last - first + 1)) << "row " << first;
        entries.insert(entries.end(), listed.begin(), listed.end());
    }
    return entries;
}

// An entry is three bytes in the order red, green, blue: entry 100 is bytes 300 to 302.
Rgb entry(const Palette& palette, int i) {
    return {palette.bytes[3 * i], palette.bytes[3 * i + 1], palette.bytes[3 * i + 2]};
}

}  // namespace

TEST(GeneralPalette, EveryEntryMatchesTheTable) {
    const std::vector<Rgb> expected = expand_table();
    // Fatal, because the loop reads expected[0] to expected[255].
    ASSERT_EQ(expected.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const Rgb actual = entry(general_palette, i);
        // Channels are compared one by one so that a failure names the entry and the channel.
        EXPECT_EQ(actual.red, expected[i].red) << "entry " << i;
        EXPECT_EQ(actual.green, expected[i].green) << "entry " << i;
        EXPECT_EQ(actual.blue, expected[i].blue) << "entry " << i;
    }
}

TEST(LogoPalette, BlackThenBlueToCyanRampThenWhite) {
    for (int i = 0; i < 256; ++i) {
        const Rgb actual = entry(logo_palette, i);
        // Only green moves along the ramp: entry 2 is (0,2,63), entry 32 is (0,32,63) and entry 63
        // is (0,63,63). Entry 1 is black and not (0,1,63), and 64 onwards is white.
        const Rgb expected = i < 2 ? Rgb{0, 0, 0} : i <= 63 ? Rgb{0, i, 63} : Rgb{63, 63, 63};
        EXPECT_EQ(actual.red, expected.red) << "entry " << i;
        EXPECT_EQ(actual.green, expected.green) << "entry " << i;
        EXPECT_EQ(actual.blue, expected.blue) << "entry " << i;
    }
}

// Samples exact values, among them both ends of the shades, 2 and 234, and of the white entries,
// 235 and 255. The test below only bounds the shades that lie between.
TEST(PresentsPalette, FixedEntries) {
    const struct {
        int index;
        Rgb rgb;
    } fixed[] = {{0, {0, 0, 0}},      {1, {0, 0, 0}},      {2, {0, 0, 1}},      {100, {8, 0, 43}},
                 {150, {9, 0, 50}},   {200, {27, 2, 59}},  {234, {52, 5, 62}},  {235, {63, 63, 63}},
                 {255, {63, 63, 63}}};
    for (const auto& [index, rgb] : fixed) {
        const Rgb actual = entry(presents_palette, index);
        EXPECT_EQ(actual.red, rgb.red) << "entry " << index;
        EXPECT_EQ(actual.green, rgb.green) << "entry " << index;
        EXPECT_EQ(actual.blue, rgb.blue) << "entry " << index;
    }
}

TEST(PresentsPalette, DarkVioletAndBlueShadesThatNeverJump) {
    // The upper limits are the channels of the last shade, (52,5,62), and the lowest blue is that
    // of entry 2. Blue climbs from 1 to 62 over 232 entries, so with steps of at most 1 many
    // neighbours share a value.
    for (int i = 2; i <= 234; ++i) {
        const Rgb shade = entry(presents_palette, i);
        EXPECT_LE(shade.red, 52) << "entry " << i;
        EXPECT_LE(shade.green, 5) << "entry " << i;
        EXPECT_GE(shade.blue, 1) << "entry " << i;
        EXPECT_LE(shade.blue, 62) << "entry " << i;
        // Entry 2 has no earlier shade to compare with, since entries 0 and 1 are black.
        if (i > 2) {
            // Smooth shading needs neighbours that differ by little in every channel.
            const Rgb previous = entry(presents_palette, i - 1);
            EXPECT_LE(std::abs(shade.red - previous.red), 1) << "entry " << i;
            EXPECT_LE(std::abs(shade.green - previous.green), 1) << "entry " << i;
            EXPECT_LE(std::abs(shade.blue - previous.blue), 1) << "entry " << i;
        }
    }
    for (int i = 235; i < 256; ++i) {
        EXPECT_EQ(entry(presents_palette, i).red + entry(presents_palette, i).green + entry(presents_palette, i).blue,
                  3 * 63)
            << "entry " << i;
    }
}

TEST(BuiltInPalettes, EntryZeroIsBlackInAllThree) {
    for (const Palette* palette : {&general_palette, &logo_palette, &presents_palette}) {
        // The OR of the three bytes is zero only when each of them is zero.
        EXPECT_EQ(palette->bytes[0] | palette->bytes[1] | palette->bytes[2], 0);
    }
}
