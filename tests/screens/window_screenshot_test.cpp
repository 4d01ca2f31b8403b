// F12 in the program's window, pressed as a user presses it (xdotool on an Xvfb of the test's
// own): the title says at once what became of the screenshot, for a moment, and then is the
// program's own again; at the end each one is named on standard output, on a line of its own in
// the terminal's own colours.
#include <filesystem>
#include <string>

#include "driver/program_text.h"
#include "driver/terminal_session.h"
#include "screens/window_program.h"
#include "support/png_size.h"

namespace {
using namespace window_program;

constexpr uint32_t light_grey = 0xAAAAAA;  // the declined answer's farewell
constexpr char noted[] = "Vintrell - Screenshot: ";

class WindowScreenshot : public WindowProgramTest {
protected:
    // The title once it notes a screenshot, then once it is the program's again: the note's text
    // after "Screenshot: ", or "" when either title does not come.
    std::string note_in_title(unsigned long window) {
        std::string shown;
        if (!within_patience([&] { return (shown = title(window)).starts_with(noted); })) {
            ADD_FAILURE() << "the title stayed \"" << shown << "\"";
            return "";
        }
        std::string back;
        if (!within_patience([&] { return (back = title(window)) == "Vintrell"; })) {
            ADD_FAILURE() << "the title stayed \"" << back << "\"";
            return "";
        }
        return shown.substr(sizeof noted - 1);
    }
};

TEST_F(WindowScreenshot, TheTitleSaysWhichFileWasSavedAndTheOutputNamesIt) {
    launch();
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    const unsigned long window = window_showing(client, light_red);
    ASSERT_NE(window, 0u) << output();
    EXPECT_EQ(title(window), "Vintrell");
    type(window, "F12");
    const std::string name = note_in_title(window);
    ASSERT_TRUE(name.starts_with("vintrell-") && name.ends_with(".png")) << name;
    uint32_t width = 0;
    uint32_t height = 0;
    EXPECT_TRUE(png_size(directory / name, width, height)) << name;
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 960u);
    type(window, "n");
    ASSERT_EQ(window_showing(client, light_grey), window) << output();
    type(window, "space");
    EXPECT_EQ(ended(), 0) << output();
    EXPECT_EQ(output(),
              program_text::warning(false) + "n" + program_text::farewell(false) + "Screenshot: " + name + "\n");
}

// The current directory gone under the program: nothing can be saved, and the title says why.
TEST_F(WindowScreenshot, TheTitleSaysWhyNothingWasSaved) {
    launch();
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    const unsigned long window = window_showing(client, light_red);
    ASSERT_NE(window, 0u) << output();
    std::filesystem::remove_all(directory);
    type(window, "F12");
    const std::string note = note_in_title(window);
    EXPECT_TRUE(note.starts_with("not saved: vintrell-") && note.ends_with(".png: cannot be written")) << note;
    client.ask_to_close(window);
    EXPECT_EQ(ended(), 130);
}

// On a terminal the show's last colour is the farewell's grey: the note is in the terminal's own.
TEST_F(WindowScreenshot, OnATerminalTheNoteIsInTheTerminalsOwnColours) {
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    TerminalSession session({(directory / "vintrell").string(), {"vintrell"}, directory.string(), "", 0, {},
                             {{"DISPLAY", server.display()}}});
    ASSERT_TRUE(session.wait_for("(y/n)? "));
    unsigned long window = 0;
    ASSERT_TRUE(within_patience([&] { return (window = window_showing(client, light_red)) != 0; }));
    type(window, "F12");
    const std::string name = note_in_title(window);
    session.type("n");
    const SessionResult result = session.finish();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, program_text::warning(true) + "n" + program_text::farewell(true) + program_text::reset +
                                 "Screenshot: " + name + "\r\n");
    EXPECT_TRUE(result.modes_restored);
}

}  // namespace
