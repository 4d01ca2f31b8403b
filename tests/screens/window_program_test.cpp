// The program as a user meets it when started from a desktop: no terminal at all (a session of
// its own, standard input at its end), a display (an Xvfb of the test's own). The window opens
// with the warning, takes the answer typed into it, plays the show and keeps the closing screen
// until a key or the window's close ends it. A quick archive (driver/quick_show.h) makes the
// show short: its scenes fall back to text mode at once.
#include <ostream>
#include <string>

#include "screens/window_program.h"

namespace {
using namespace window_program;

constexpr char thanks[] = "\nThanks for watching Vintrell by Quorlax!\n\n";

enum class Ending { key, close };

struct Session {
    const char* name;
    const char* answer;  // typed into the window at the warning; null: none
    uint32_t ends_on;    // the colour on the screen where the session is ended
    Ending ending;
    int status;
    const char* last_words;  // what the program's output ends with
};

void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

class ProgramInWindow : public WindowProgramTest, public testing::WithParamInterface<Session> {};

TEST_P(ProgramInWindow, IsUsableFromStartToEnd) {
    const Session& session = GetParam();
    launch();
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    const unsigned long window = window_showing(client, light_red);
    ASSERT_NE(window, 0u) << "no warning in the window\n" << output();
    // The end of standard input is no answer while the window asks.
    EXPECT_TRUE(running()) << output();
    if (session.answer != nullptr) {
        type(window, session.answer);
    }
    EXPECT_EQ(window_showing(client, session.ends_on), window) << output();  // the one window, from the warning on
    EXPECT_TRUE(running()) << "the last screen went before it was ended";
    if (session.ending == Ending::key) {
        type(window, "space");
    } else {
        client.ask_to_close(window);
    }
    EXPECT_EQ(ended(), session.status) << output();
    EXPECT_TRUE(output().ends_with(session.last_words)) << output();
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ProgramInWindow,
    testing::Values(Session{"PlayedAndEndedByAKey", "y", light_cyan, Ending::key, 0, thanks},
                    Session{"PlayedAndClosed", "y", light_cyan, Ending::close, 0, thanks},
                    // A stop, as Ctrl+C would be in a terminal.
                    Session{"ClosedAtThePrompt", nullptr, light_red, Ending::close, 130,
                            "(y/n)? \n\nVintrell was stopped.\n"}),
    [](const testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace
