// The console on mode 3's text buffer: printed and echoed text in the attribute in force, \r and
// \n as they stand, wrapping, scrolling, clearing, the hardware cursor after it all; and the host's
// device given the same text, colours and clears.
#include <string>
#include <vector>

#include "adapter_test_support.h"
#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "support/text_buffer.h"

namespace adapter_test {
namespace {
using namespace text_buffer;

// What the host's device was given, one entry a call.
std::vector<std::string> device_calls;
// The callbacks capture nothing and record into the namespace-level list, so the list outlives
// each test and has to be emptied in SetUp. Text is taken by its size, control characters
// included.
const ConsoleDevice recording_device = {
    [](const char* text, size_t size) { device_calls.push_back("write " + std::string(text, size)); },
    [](uint8_t attribute) { device_calls.push_back("colours " + std::to_string(attribute)); },
    [] { device_calls.push_back("clear"); },
};

// Mode 3 as the program finds it, the console's device recording.
class ConsoleScreen : public FreshMachine {
protected:
    // The order matters: setting mode 3 itself sends a colour and a clear to a device that is
    // attached. Emptying the list and attaching the device only afterwards lets each test's record
    // begin with its own first call.
    void SetUp() override {
        FreshMachine::SetUp();
        console_text_mode3();
        device_calls.clear();
        console_set_device(&recording_device);
    }
    // The device is detached before the machine is taken down, so nothing done there or in a later
    // test's set-up is recorded.
    void TearDown() override {
        console_set_device(nullptr);
        FreshMachine::TearDown();
    }
    // The position is compared as one cell number; the message turns it back into row and column,
    // so that with 80 columns cell 85 reads as 1,5.
    static void expect_cursor(int row, int column) {
        EXPECT_EQ(cursor_cell(), cell(row, column)) << "cursor at " << cursor_cell() / columns << ","
                                                    << cursor_cell() % columns;
    }
};

// Foreground is the low four bits and background the high ones: setting foreground 12 on 0x1E
// gives 0x1C, while 0x4F replaces both. Each change applies to later text only, so one row ends up
// holding three attributes.
TEST_F(ConsoleScreen, TextGoesOnAtTheCursorInTheAttributeInForce) {
    console_set_attribute(0x1E);
    console_print("Hi");
    console_set_foreground(12);  // keeps the blue background
    console_print("!");
    console_set_attribute(0x4F);
    console_print(" x");
    EXPECT_EQ(ExpectedScreen().put(0, 0, "Hi", 0x1E).put(0, 2, "!", 0x1C).put(0, 3, " x", 0x4F).differences(), "");
    expect_cursor(0, 5);
}

// Each case starts from a cleared screen and gives the first four rows and the cursor's end
// position. In the last one, 80 characters already leave the cursor at row 1, column 0; the
// carriage return keeps it there, the line feed takes it to row 2, and "y" ends at column 1.
TEST_F(ConsoleScreen, CarriageReturnsLineFeedsAndTheOtherControlsAreTakenAsTheyStand) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> rows;  // rows 0 to 3
        int end_row, end_column;
    } cases[] = {
        {"carriage return to column 0", "abc\rX", {"Xbc", "", "", ""}, 0, 1},
        {"line feed a row down, same column", "ab\ncd", {"ab", "  cd", "", ""}, 1, 4},
        {"a new line", "ab\r\ncd", {"ab", "cd", "", ""}, 1, 2},
        {"a line and a blank one", "ab\r\n\ncd\r\n", {"ab", "", "cd", ""}, 3, 0},
        {"backspace a column back, nothing erased", "abc\b\bX", {"aXc", "", "", ""}, 0, 2},
        {"backspace in column 0 stays", "\bX", {"X", "", "", ""}, 0, 1},
        {"the bell writes nothing", "a\ab", {"ab", "", "", ""}, 0, 2},
        {"80 characters fill the row, the cursor goes to the next", std::string(80, 'x'),
         {std::string(80, 'x'), "", "", ""}, 1, 0},
        {"the 81st starts the next row", std::string(81, 'x') + "y", {std::string(80, 'x'), "xy", "", ""}, 1, 2},
        {"a line feed after a full row is one more row", std::string(80, 'x') + "\r\ny",
         {std::string(80, 'x'), "", "y", ""}, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing in 0x07 and printing in 0x2E makes the two tellable apart: a cell the text did
        // not touch must still have the attribute of the clear.
        console_set_attribute(0x07);
        console_clear();
        console_set_attribute(0x2E);
        console_print(c.text.c_str());
        for (int row = 0; row < 4; ++row) EXPECT_EQ(row_text(row), c.rows[row]) << "row " << row;
        for (int n = 0; n < rows * columns; ++n) {
            // A cell counts as written when it holds something other than a space. That works
            // because no case prints a space; one that did would need another way to tell.
            const bool written = character(n) != ' ';
            ASSERT_EQ(attribute(n), written ? 0x2E : normal) << n / columns << "," << n % columns;
        }
        expect_cursor(c.end_row, c.end_column);
    }
}

// At the last row a line feed, or a character in column 79, moves the screen up a line; the new
// last row is blank in the attribute in force then.
TEST_F(ConsoleScreen, BelowTheLastRowTheScreenScrollsWithANewRowInTheAttributeInForce) {
    const struct {
        const char* what;
        std::string last;  // printed after row 24 is reached, in 0x4E
        std::string row_23, row_24;
        int end_column;
    } cases[] = {
        {"line feed", "\r\nend", "line 24", "end", 3},
        {"line feed keeps the column", "\nend", "line 24", "       end", 10},
        {"past column 79", std::string(73, '-') + "end", "line 24" + std::string(73, '-'), "end", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        console_set_attribute(0x07);
        console_clear();
        // The 25th line gets no line end; with one the screen would have scrolled before the case
        // begins.
        for (int line = 0; line < 25; ++line)
            console_print(("line " + std::to_string(line) + (line < 24 ? "\r\n" : "")).c_str());
        console_set_attribute(0x4E);
        console_print(c.last.c_str());
        for (int row = 0; row < 23; ++row) {
            EXPECT_EQ(row_text(row), "line " + std::to_string(row + 1));
            for (int column = 0; column < columns; ++column) ASSERT_EQ(attribute(cell(row, column)), normal);
        }
        EXPECT_EQ(row_text(23), c.row_23);
        EXPECT_EQ(row_text(24), c.row_24);
        for (int column = 0; column < columns; ++column) {
            const bool dashes = column >= 7 && character(cell(23, column)) == '-';
            EXPECT_EQ(attribute(cell(23, column)), dashes ? 0x4E : normal) << "row 23, " << column;
            EXPECT_EQ(attribute(cell(24, column)), 0x4E) << "row 24, " << column;
        }
        expect_cursor(24, c.end_column);
    }
}

// The second print shows that clearing leaves the attribute in force as well as the cursor at
// home.
TEST_F(ConsoleScreen, ClearingFillsTheScreenWithSpacesInTheAttributeAndHomesTheCursor) {
    console_print("some text\r\nand more");
    console_set_attribute(0x1F);
    console_clear();
    EXPECT_EQ(ExpectedScreen(0x1F).differences(), "");
    expect_cursor(0, 0);
    console_print("A");
    EXPECT_EQ(ExpectedScreen(0x1F).put(0, 0, "A", 0x1F).differences(), "");
}

// Both keys are returned to the caller, but only 'y' is drawn: the cursor ends at column 3, two
// characters of prompt and one of echo, so the key without a character has not moved it.
TEST_F(ConsoleScreen, TheEchoedKeyGoesOnLikePrintedTextAndAKeyWithoutCharacterShowsNothing) {
    console_set_foreground(12);
    console_print("? ");
    keyboard_push('y');
    keyboard_push(keyboard_no_character);
    EXPECT_TRUE(console_key_waiting());
    EXPECT_TRUE(console_key_waiting());  // looking leaves the key
    EXPECT_EQ(console_read_key_echo(), 'y');
    EXPECT_EQ(console_read_key_echo(), keyboard_no_character);
    EXPECT_FALSE(console_key_waiting());
    EXPECT_EQ(ExpectedScreen().put(0, 0, "? y", 0x0C).differences(), "");
    expect_cursor(0, 3);
}

// The colours set before, 0x4F, must affect neither the cleared cells nor the text printed
// afterwards.
TEST_F(ConsoleScreen, TextModeThreeClearsTheScreenAndGivesTheNormalAttributeBack) {
    console_set_attribute(0x4F);
    console_print("left from before\r\n");
    console_text_mode3();
    EXPECT_EQ(ExpectedScreen().differences(), "");
    expect_cursor(0, 0);
    console_print("ok");
    EXPECT_EQ(ExpectedScreen().put(0, 0, "ok", normal).differences(), "");
}

// The list pins the order and grouping of calls as well as their content. A foreground change
// arrives as the whole attribute (12 on black is 12), a printed string as one write with its
// control characters, the echoed key as a write of its own, and setting mode 3 as colours 7
// followed by a clear.
TEST_F(ConsoleScreen, TheHostsDeviceGetsTheSameTextColoursAndClears) {
    keyboard_push('n');
    console_set_attribute(7);
    console_clear();
    console_set_foreground(12);
    console_print("Go (y/n)? ");
    console_read_key_echo();
    console_set_attribute(7);
    console_print("\r\n\nBye.\r\n");
    console_text_mode3();
    const std::vector<std::string> expected = {
        "colours 7", "clear", "colours 12", "write Go (y/n)? ", "write n", "colours 7", "write \r\n\nBye.\r\n",
        "colours 7", "clear"};
    EXPECT_EQ(device_calls, expected);
}
}  // namespace
}  // namespace adapter_test
