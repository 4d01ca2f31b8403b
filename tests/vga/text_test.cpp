// Characters of the 8x8 font: every cell alignment, with and without background, font halves, strings.
#include <array>

#include "planar_fixture.h"

namespace {

// Differs from ink and paper, so any pixel that a drawing call writes can be told from the cleared
// page.
constexpr uint8_t untouched = 0xEE;
constexpr uint8_t ink = 0x21;
constexpr uint8_t paper = 0x42;

// Rows such as 0x0F and 0xF0 are lopsided, so a glyph drawn mirrored fails. The rows of
// other_letter read the same in both directions and could not show that.
constexpr std::array<uint8_t, 8> letter = {0xFF, 0x00, 0x81, 0xA5, 0x3C, 0x0F, 0xF0, 0x5A};
constexpr std::array<uint8_t, 8> other_letter = {0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18};

// Glyph tables where every glyph is blank except those the tests name.
std::array<uint8_t, 1024> low_half{};
// Each table holds 128 glyphs of eight bytes.
std::array<uint8_t, 1024> high_half{};

// Row r of a glyph is byte glyph * 8 + r, so glyph 0x41 starts at byte 520.
void set_glyph(std::array<uint8_t, 1024>& table, int glyph, const std::array<uint8_t, 8>& rows) {
    for (int r = 0; r < 8; ++r) table[glyph * 8 + r] = rows[r];
}

// The base set-up must run first, because it resets vga_state, font pointers included, and then
// sets the mode. The tables are globals shared by the tests, so they are blanked and refilled for
// each one.
class Text : public ShowLayout {
protected:
    void SetUp() override {
        ShowLayout::SetUp();
        low_half.fill(0);
        high_half.fill(0);
        set_glyph(low_half, 0x41, letter);
        set_glyph(low_half, 0x42, other_letter);
        // These are codes 0x80 and 0xC1. Code 0x41 has a different shape in the low half, so a
        // lookup in the wrong half draws a visibly wrong glyph.
        set_glyph(high_half, 0x00, other_letter);
        set_glyph(high_half, 0x41, other_letter);
        vga_set_font(low_half.data(), 0);
        vga_set_font(high_half.data(), 1);
        vga_clear_page(untouched);
    }

    // The cell at (x, y) shows rows, with clear pixels in clear_colour; with a frame, the pixels
    // around the cell are untouched as well.
    static void expect_cell(int x, int y, const uint8_t* rows, uint8_t clear_colour, bool frame = true) {
        // The frame is one row above and below and four pixels on either side. Four pixels share
        // one address across the planes, so a stray write to the neighbouring address is caught.
        const int margin = frame ? 1 : 0;
        for (int r = -margin; r < 8 + margin; ++r)
            for (int c = -4 * margin; c < 8 + 4 * margin; ++c) {
                const bool inside = r >= 0 && r < 8 && c >= 0 && c < 8;
                // Bit 7 is the leftmost pixel: row 0x0F has columns 0 to 3 clear and 4 to 7 in
                // ink.
                const uint8_t expected = !inside ? untouched : (rows[r] >> (7 - c)) & 1 ? ink : clear_colour;
                ASSERT_EQ(page0_pixel(static_cast<uint16_t>(x + c), static_cast<uint16_t>(y + r)), expected)
                    << "cell pixel " << c << "," << r;
            }
    }
};

class GlyphAlignment : public Text, public ::testing::WithParamInterface<int> {};

TEST_P(GlyphAlignment, GlyphDrawsTheWholeCellInBothColours) {
    // 8 is a multiple of four, so the parameter is itself the plane of the cell's first column.
    const int x = 8 + GetParam();
    vga_glyph(0x41, static_cast<int16_t>(x), 5, ink, paper);
    expect_cell(x, 5, letter.data(), paper);
}

TEST_P(GlyphAlignment, GlyphOverDrawsOnlyTheSetPixels) {
    const int x = 8 + GetParam();
    vga_glyph_over(0x41, static_cast<int16_t>(x), 5, ink);
    expect_cell(x, 5, letter.data(), untouched);
}

// The end of the range is excluded: the shifts are 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(CellShift, GlyphAlignment, ::testing::Range(0, 4));

TEST_F(Text, HighCodesComeFromTheSecondHalf) {
    vga_glyph(0x80, 20, 20, ink, paper);
    expect_cell(20, 20, other_letter.data(), paper);
    vga_glyph(0x1C1, 40, 20, ink, paper);  // only the low byte of the code counts: 0xC1
    expect_cell(40, 20, other_letter.data(), paper);
    vga_glyph(0x41, 60, 20, ink, paper);
    expect_cell(60, 20, letter.data(), paper);
}

TEST_F(Text, SetFontSelectorUsesBitZero) {
    const uint8_t* bios_high = high_half.data();
    // Selector 3 has bit 0 set and picks half 1; selector 2 has it clear and picks half 0, leaving
    // half 1 as it was.
    vga_set_font(low_half.data(), 3);
    EXPECT_EQ(vga_state.font[1], low_half.data());
    vga_set_font(bios_high, 2);
    EXPECT_EQ(vga_state.font[0], bios_high);
    EXPECT_EQ(vga_state.font[1], low_half.data());
}

TEST_F(Text, TextStopsAtZeroOrMaximumLength) {
    const uint8_t string[] = {0x41, 0x42, 0x41, 0};
    struct Case {
        int16_t max_length;
        int cells;
    };
    // In turn, the zero byte ends the string, both limits coincide, the maximum cuts it short, and
    // a maximum of 0 draws nothing.
    for (const Case c : {Case{10, 3}, Case{3, 3}, Case{2, 2}, Case{0, 0}}) {
        vga_clear_page(untouched);
        vga_text(string, c.max_length, 9, 30, ink, paper);
        for (int i = 0; i < 4; ++i) {
            const uint8_t* rows = i >= c.cells ? nullptr : i == 1 ? other_letter.data() : letter.data();
            if (rows) {
                // No frame check here, since neighbouring cells are drawn right up against this
                // one.
                expect_cell(9 + 8 * i, 30, rows, paper, false);
            } else {
                // One pixel is enough: vga_text paints the clear pixels too, so even a blank glyph
                // would change it.
                EXPECT_EQ(page0_pixel(static_cast<uint16_t>(9 + 8 * i), 30), untouched) << "cell " << i;
            }
        }
    }
}

TEST_F(Text, TextOverKeepsWhatIsUnderTheClearPixels) {
    // There is no closing zero, so the maximum length alone ends this string.
    const uint8_t string[] = {0x42, 0x41};
    vga_text_over(string, 2, 100, 50, ink);
    expect_cell(100, 50, other_letter.data(), untouched, false);
    expect_cell(108, 50, letter.data(), untouched, false);
    EXPECT_EQ(page0_pixel(116, 50), untouched);
}

using BiosFont = FreshLibrary;

// This fixture starts with no font pointers, so the glyph rows can come only from what
// vga_init_mode installs. Column 3 makes the cell straddle three groups of four pixels.
TEST_F(BiosFont, GlyphsComeFromTheAdapterTablesAfterSetUp) {
    ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    vga_glyph('A', 3, 0, 15, 1);
    const uint8_t* rows = vga_state.font[0] + 'A' * 8;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(page0_pixel(static_cast<uint16_t>(3 + c), static_cast<uint16_t>(r)), (rows[r] >> (7 - c)) & 1 ? 15 : 1);
}

}  // namespace
