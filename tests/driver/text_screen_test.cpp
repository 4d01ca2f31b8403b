// The program's text screens as the adapter's text buffer holds them: the warning and prompt with
// the declined answer's farewell, "file corrupt!" after the echoed key, and the closing line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "driver/demo.h"
#include "driver/quick_show.h"
#include "platform/machine/keyboard.h"
#include "support/fresh_machine.h"
#include "support/scratch_directory.h"
#include "support/text_buffer.h"

namespace {
using namespace text_buffer;

constexpr uint8_t green = 2, light_green = 10, light_cyan = 11, light_red = 12;

// The warning screen up to the prompt and the echoed key, in the prompt's colour.
ExpectedScreen warning_with(char key) {
    ExpectedScreen screen;
    screen.put(0, 0, "Vintrell by Quorlax", light_red)
        .put(2, 0, "WARNING: ", light_green)
        .put(2, 9, "This intro was written in two days and designed to be run", green)
        .put(3, 0, "exactly once for recording onto videotape.  It requires a 386 with VGA.", green)
        .put(4, 0, "If you don't have these, Vintrell will die without warning.  It", green)
        .put(5, 0, "may also die anyway for no reason at all.", green)
        .put(7, 0, "If you don't have a 386 with VGA, give up now.", green)
        .put(9, 0, "Do you want to continue (y/n)? ", light_red)
        .put(9, 31, std::string(1, key), light_red);
    return screen;
}

// The quick show's archive (quick_show.h) as brelik.qir in the current directory.
void put_quick_archive_here() {
    std::string error;
    ASSERT_TRUE(write_quick_archive(quick_show_members(), "brelik.qir", error)) << error;
}

using TextScreens = FreshMachine;

TEST_F(TextScreens, EachEndOfTheProgramLeavesItsLinesInTheirColoursInTheTextBuffer) {
    const struct {
        const char* what;
        char key;
        bool archive;  // brelik.qir in the current directory
        ExpectedScreen screen;
        int cursor_row;  // the cursor then starts a row
        int status;
    } cases[] = {
        {"declined", 'n', true, warning_with('n').put(11, 0, "Okay.  See you.", normal), 12, 0},
        {"no archive", 'y', false, warning_with('y').put(9, 32, "file corrupt!", normal), 10, 1},
        {"the show played", 'Y', true,
         ExpectedScreen()
             .put(0, 0, "Thanks for watching ", light_cyan)
             .put(0, 20, "Vintrell", light_green)
             .put(0, 28, " by Quorlax!", light_cyan),
         2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDirectory directory;
        if (c.archive) put_quick_archive_here();
        keyboard_clear();
        keyboard_push(c.key);
        EXPECT_EQ(demo_main(), c.status);
        EXPECT_EQ(c.screen.differences(), "");
        EXPECT_EQ(cursor_cell(), cell(c.cursor_row, 0));
    }
}
}  // namespace
