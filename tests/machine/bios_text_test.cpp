// The video BIOS's text services on mode 3's buffer: the cursor it keeps and puts into the CRTC,
// scrolling a window up, writing a character and attribute, and the teletype.
#include <string>
#include <vector>

#include "adapter_test_support.h"
#include "support/text_buffer.h"

namespace adapter_test {
namespace {
using namespace text_buffer;


// Calls the text services by their register values and checks the result in three places: the text
// buffer, the cursor that the BIOS reports and the cursor cell that the CRTC points to. The last
// two are compared separately because the BIOS keeps its own position and has to carry it over to
// the CRTC. The fixture sets mode 3 before each test, and the table-driven teletype tests set it
// again for each case, so that no text or attribute is left over from the case before.
void set_cursor(int row, int column) { bios_video_call(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | column)); }
uint16_t read_cursor() { return bios_video_call(0x0300).dx; }

void teletype(const std::string& text) {
    // The cast to uint8_t keeps a negative char from being sign-extended over the function number
    // in the high byte.
    for (char ch : text) bios_video_call(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(ch)));
}

// Cell (row, column) of a pattern that tells every cell apart by character and attribute.
char pattern_character(int row, int column) { return static_cast<char>('A' + (row * 7 + column) % 26); }
// One row down adds 1 here and 7 to the character, so a scroll by a wrong number of lines shows
// up: cell (0, 0) is 'A' with 1, cell (1, 0) is 'H' with 2.
uint8_t pattern_attribute(int row, int column) { return static_cast<uint8_t>(1 + (row + column * 3) % 255); }

void fill_with_pattern() {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            far_write16(text_segment, static_cast<uint16_t>(cell(row, column) * 2),
                        static_cast<uint16_t>(pattern_attribute(row, column) << 8 | pattern_character(row, column)));
}

class BiosText : public FreshMachine {
protected:
    void SetUp() override {
        FreshMachine::SetUp();
        bios_video_call(0x0003);
    }
};

TEST_F(BiosText, TheCursorIsKeptReadBackAndShownWhereTheCrtcPointsAndModeSetsHomeIt) {
    const struct {
        int row, column;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {12, 40}, {24, 79}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        set_cursor(c.row, c.column);
        // Row in the high byte, column in the low one: (12, 40) reads back as 0x0C28.
        EXPECT_EQ(read_cursor(), c.row << 8 | c.column);
        EXPECT_EQ(cursor_cell(), cell(c.row, c.column));
    }
    // Each pass moves the cursor away from home first, the second one while mode 0x13 is still
    // set.
    for (uint16_t mode : {0x0013, 0x0003}) {
        set_cursor(7, 9);
        bios_video_call(mode);
        EXPECT_EQ(read_cursor(), 0) << mode;
        EXPECT_EQ(cursor_cell(), 0) << mode;
    }
}

TEST_F(BiosText, ScrollingUpMovesTheWindowsRowsAndBlanksTheRowsUncoveredInTheAttribute) {
    const struct {
        const char* what;
        uint8_t lines;
        int top, left, bottom, right;
    } cases[] = {
        {"the whole screen a line", 1, 0, 0, 24, 79},
        {"a window three lines", 3, 5, 10, 12, 30},
        {"a window of one row", 1, 20, 0, 20, 79},
        {"0 clears the window", 0, 2, 2, 6, 6},
        {"more lines than rows clear it too", 40, 2, 2, 6, 6},
        {"a window past the screen is cut to it", 2, 22, 70, 200, 200},
    };
    const uint8_t blank_attribute = 0x5E;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill_with_pattern();
        // The blank attribute goes in the high byte of BX; CX and DX hold the top left and bottom
        // right corners, both inclusive.
        bios_video_call(static_cast<uint16_t>(0x0600 | c.lines), blank_attribute << 8, static_cast<uint16_t>(c.top << 8 | c.left),
             static_cast<uint16_t>(c.bottom << 8 | c.right));
        // The expected window is cut to the screen: corner (200, 200) becomes (24, 79).
        const int bottom = std::min(c.bottom, rows - 1), right = std::min(c.right, columns - 1);
        // A count of 0 stands for clearing; taking it as the full screen height puts the source of
        // every row below the window.
        const int lines = c.lines == 0 ? rows : c.lines;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const bool inside = row >= c.top && row <= bottom && column >= c.left && column <= right;
                // Window rows 5 to 12 scrolled by 3: row 9 takes row 12's cells, while row 10
                // would take row 13's and is blank. Cells outside the window keep their own.
                const int from = inside ? row + lines : row;
                const bool blank = inside && from > bottom;
                const int n = cell(row, column);
                ASSERT_EQ(character(n), blank ? ' ' : pattern_character(from, column)) << row << "," << column;
                ASSERT_EQ(attribute(n), blank ? blank_attribute : pattern_attribute(from, column)) << row << "," << column;
            }
        }
    }
}

TEST_F(BiosText, WritingACharacterAndAttributeRepeatsItFromTheCursorOnAndLeavesTheCursor) {
    set_cursor(2, 78);
    // The count of 3 is in CX. From column 78 it fills the last two cells of row 2 and goes on
    // into column 0 of row 3.
    bios_video_call(0x0900 | 'Q', 0x1E, 3);
    const ExpectedScreen expected = ExpectedScreen().put(2, 78, "QQ", 0x1E).put(3, 0, "Q", 0x1E);
    EXPECT_EQ(expected.differences(), "");
    EXPECT_EQ(read_cursor(), 2 << 8 | 78);
    EXPECT_EQ(cursor_cell(), cell(2, 78));
}

// The teletype writes in the attribute that the cell already has; the cells here have 0x07 but
// for row 24, which has 0x3B, so that a scroll shows where its attribute comes from.
TEST_F(BiosText, TeletypeWritesAtTheCursorAndMovesItAsATeletypeDoes) {
    // The end position is part of each case. In the line feed case "ab" from column 1 leaves the
    // cursor in column 3, the feed keeps that column, and "cd" ends in column 5 of row 1.
    const struct {
        const char* what;
        int row, column;  // where the cursor starts
        std::string text;
        std::vector<std::string> rows;  // rows 0-2, or 22-24 after a scroll
        int end_row, end_column;
    } cases[] = {
        {"characters go on along the row", 0, 0, "abc", {"abc", "", ""}, 0, 3},
        {"carriage return to column 0", 1, 5, "ab\rX", {"", "X    ab", ""}, 1, 1},
        {"line feed a row down, same column", 0, 1, "ab\ncd", {" ab", "   cd", ""}, 1, 5},
        {"backspace a column back, nothing erased", 0, 0, "abc\b\bX", {"aXc", "", ""}, 0, 2},
        {"backspace in column 0 stays", 1, 0, "\bX", {"", "X", ""}, 1, 1},
        {"the bell writes nothing", 0, 0, "a\ab", {"ab", "", ""}, 0, 2},
        {"after column 79 the next row", 0, 78, "abc", {std::string(78, ' ') + "ab", "c", ""}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bios_video_call(0x0003);
        set_cursor(c.row, c.column);
        teletype(c.text);
        for (int row = 0; row < 3; ++row) EXPECT_EQ(row_text(row), c.rows[row]) << "row " << row;
        EXPECT_EQ(read_cursor(), c.end_row << 8 | c.end_column);
        EXPECT_EQ(cursor_cell(), cell(c.end_row, c.end_column));
        // Checks the untouched cells as well; the calls pass no attribute, so each cell must still
        // have the one from the mode set.
        for (int n = 0; n < rows * columns; ++n) ASSERT_EQ(attribute(n), normal) << n;
    }
}

TEST_F(BiosText, TeletypeBelowTheLastRowScrollsTheNewRowInTheAttributeUnderTheCursor) {
    const struct {
        const char* what;
        int column;  // in row 24
        std::string text;
        std::string row_23, row_24;
        int end_column;
    } cases[] = {
        {"line feed", 5, "ab\n", "     ab", "", 7},
        {"past column 79", 78, "abc", std::string(78, ' ') + "ab", "c", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bios_video_call(0x0003);
        set_cursor(0, 0);
        // A marker in the top row: it disappears only if the whole screen scrolls.
        teletype("top");
        // A scroll count of 0 clears the window, here row 24 alone, and leaves "top" where it is.
        bios_video_call(0x0600, 0x3B << 8, 24 << 8, 24 << 8 | 79);  // row 24 blank in 0x3B
        set_cursor(24, c.column);
        teletype(c.text);
        EXPECT_EQ(row_text(0), "");
        EXPECT_EQ(row_text(23), c.row_23);
        EXPECT_EQ(row_text(24), c.row_24);
        for (int column = 0; column < columns; ++column) {
            // Row 23 is the former row 24, moved up together with its attribute.
            EXPECT_EQ(attribute(cell(23, column)), 0x3B) << column;
            // The uncovered row must take 0x3B from the cursor's row; a fixed default of 0x07
            // would fail here.
            EXPECT_EQ(attribute(cell(24, column)), 0x3B) << column;
        }
        // Still row 24, since the text moved up instead of the cursor moving down.
        EXPECT_EQ(read_cursor(), 24 << 8 | c.end_column);
    }
}
}  // namespace
}  // namespace adapter_test
