// The program's answers to signals and to the terminal's job-control keys, on a pseudo-terminal
// as a user meets them: the status a shell reports, and the terminal never left broken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "terminal_session.h"

namespace {

const std::string show = VINTRELL_BUILD_DIR "/vintrell";

const std::string prompt = "(y/n)? ";
const std::string prompt_colour = "\x1b[91;40m";
const std::string screen_entered = "\x1b[?1049h";
const std::string screen_left = "\x1b[?1049l";
const std::string cursor_hidden = "\x1b[?25l";
const std::string cursor_shown = "\x1b[?25h";
const std::string picture_screen_left = "\x1b[0m" + cursor_shown + screen_left;
const std::string reset = "\x1b[0m";
const std::string stopped_line = "Vintrell was stopped.\r\n";
const std::string farewell = "\x1b[37;40m\r\n\r\nOkay.  See you.\r\n";
const std::string half_block = "\xE2\x96\x80";

// Whether text writes every cell of the terminal after its last clear, as a whole picture does:
// moves (ESC [ row ; column H), colours, then one space or half block a cell.
bool draws_every_cell(const std::string& text) {
    std::vector<bool> written(static_cast<size_t>(session_columns * session_rows), false);
    int row = 0;
    int column = 0;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "\x1b[") == 0) {
            size_t end = i + 2;
            while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7E)) ++end;
            if (end == text.size()) break;
            const std::string parameters = text.substr(i + 2, end - i - 2);
            if (text[end] == 'H') {
                row = 1;
                column = 1;
                std::sscanf(parameters.c_str(), "%d;%d", &row, &column);
                --row;
                --column;
            } else if (text[end] == 'J' && parameters == "2") {
                written.assign(written.size(), false);
            }
            i = end + 1;
        } else if (text[i] == ' ' || text.compare(i, half_block.size(), half_block) == 0) {
            if (row >= 0 && row < session_rows && column >= 0 && column < session_columns) {
                written[static_cast<size_t>(row * session_columns + column)] = true;
            }
            ++column;
            i += text[i] == ' ' ? 1 : half_block.size();
        } else {
            ++i;
        }
    }
    return std::find(written.begin(), written.end(), false) == written.end();
}

std::string tail(const std::string& text) { return text.substr(text.size() - std::min<size_t>(text.size(), 60)); }

class Signals : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vintrell-signals-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    SessionPlan plan() const { return {show, {show}, directory, "", 0, {}}; }

    // The show under way on the terminal's picture screen, with one whole picture drawn.
    static void start_show(TerminalSession& session) {
        ASSERT_TRUE(session.wait_for(prompt));
        session.type("y");
        ASSERT_TRUE(session.wait_for(screen_entered));
        const size_t entered = session.output().find(screen_entered);
        ASSERT_TRUE(session.wait_until([&] { return draws_every_cell(session.output().substr(entered)); }));
    }

    // Modes, colours, the terminal's own screen and its cursor as they were found.
    static void expect_terminal_as_found(const SessionResult& result, const std::string& what) {
        EXPECT_TRUE(result.modes_restored) << what;
        EXPECT_TRUE(result.output.ends_with(reset)) << what << ": " << tail(result.output);
        if (result.output.find(screen_entered) != std::string::npos) {
            EXPECT_GT(result.output.rfind(screen_left), result.output.rfind(screen_entered)) << what;
            EXPECT_GT(result.output.rfind(cursor_shown), result.output.rfind(cursor_hidden)) << what;
        }
    }

    std::string directory;
};

// The signals that stop the program end it with the status a shell gives them, wherever they
// come: before the prompt is up (the terminal's output held until the program can answer the
// signal), at the prompt (taken by the thread waiting for the key, or by another one, which does
// not interrupt the wait) and during the show.
TEST_F(Signals, StoppingSignalsEndWithTheirShellStatus) {
    enum Moment { before_prompt, at_prompt, at_prompt_on_another_thread, during_show };
    const char* const moments[] = {"before the prompt", "at the prompt", "at the prompt, on another thread",
                                   "during the show"};
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        for (Moment moment : {before_prompt, at_prompt, at_prompt_on_another_thread, during_show}) {
            const std::string what = std::string(strsignal(signal_number)) + " " + moments[moment];
            TerminalSession::Options options;
            options.output_held = moment == before_prompt;
            TerminalSession session(plan(), options);
            if (moment == before_prompt) {
                ASSERT_TRUE(session.wait_until([&] { return session.catches(signal_number); })) << what;
                session.send(signal_number);
                session.release_output();
            } else if (moment == at_prompt) {
                ASSERT_TRUE(session.wait_for(prompt)) << what;
                session.send(signal_number);
            } else if (moment == at_prompt_on_another_thread) {
                ASSERT_TRUE(session.wait_for(prompt)) << what;
                ASSERT_TRUE(session.send_to_other_thread(signal_number)) << what;
            } else {
                start_show(session);
                session.send(signal_number);
            }
            const SessionResult result = session.finish();
            EXPECT_EQ(result.exit_status, 128 + signal_number) << what << " (signal " << result.signal << ")";
            EXPECT_NE(result.output.find(stopped_line), std::string::npos) << what;
            expect_terminal_as_found(result, what);
        }
    }
}

// Ctrl+\ ends the program at once, as SIGQUIT does by default, with the terminal restored first.
TEST_F(Signals, CtrlBackslashRestoresTheTerminalThenQuits) {
    for (bool in_show : {false, true}) {
        const std::string what = in_show ? "during the show" : "at the prompt";
        TerminalSession session(plan());
        if (in_show) {
            start_show(session);
        } else {
            ASSERT_TRUE(session.wait_for(prompt));
        }
        session.type("\x1c");
        const SessionResult result = session.finish();
        EXPECT_EQ(result.signal, SIGQUIT) << what << " (exit status " << result.exit_status << ")";
        expect_terminal_as_found(result, what);
    }
}

// `build/vintrell | head -c 40`: once the reader has gone, output is lost but nothing else is;
// the show plays on until it is stopped, and the terminal it reads from is left as found.
TEST_F(Signals, OutputToAPipeThatClosesIsNoEnd) {
    TerminalSession::Options options;
    options.output_pipe_bytes = 40;
    TerminalSession session(plan(), options);
    session.type("y");
    ASSERT_TRUE(session.wait_until([&] { return session.unread_input() == 0; }));
    usleep(200000);  // into the show, unseen
    session.send(SIGINT);
    const SessionResult result = session.finish();
    EXPECT_EQ(result.exit_status, 128 + SIGINT) << "signal " << result.signal;
    EXPECT_TRUE(result.modes_restored);
    EXPECT_EQ(session.piped_output(), std::string("Vintrell by Quorlax\n\nWARNING: This intro was").substr(0, 40));
}

// Ctrl+Z at the prompt: while stopped the terminal has its own modes and colours, as the shell
// takes it back; after fg the prompt reads a key unechoed again, in its colour.
TEST_F(Signals, CtrlZAtThePromptGivesTheTerminalBackUntilItContinues) {
    TerminalSession session(plan());
    ASSERT_TRUE(session.wait_for(prompt));
    const termios running = session.modes();
    session.type("\x1a");
    ASSERT_TRUE(session.wait_until([&] { return session.stopped(); }));
    EXPECT_TRUE(session.modes_as_found());
    EXPECT_TRUE(session.output().ends_with(reset)) << tail(session.output());
    session.set_found_modes();
    const size_t stopped_at = session.output().size();
    session.send(SIGCONT);
    EXPECT_TRUE(session.wait_until([&] { return session.has_modes(running); }));
    EXPECT_TRUE(session.wait_for(prompt_colour, stopped_at));
    session.type("n");
    const SessionResult result = session.finish();
    EXPECT_TRUE(result.output.ends_with("n" + farewell + reset)) << result.output.substr(stopped_at);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.modes_restored);
}

// Ctrl+Z during the show: while stopped, the terminal's own screen, cursor and modes; after fg, the
// picture screen again with the whole picture drawn anew (the terminal's content is lost). A stop
// the program cannot see coming (SIGSTOP) still gets the modes and the whole picture back.
TEST_F(Signals, StoppedDuringTheShowItGivesTheTerminalBackAndRedrawsOnContinuing) {
    TerminalSession session(plan());
    start_show(session);
    const termios running = session.modes();

    session.type("\x1a");
    ASSERT_TRUE(session.wait_until([&] { return session.stopped(); }));
    EXPECT_TRUE(session.modes_as_found());
    // The colours reset after the picture screen is left, which brings back the prompt's.
    EXPECT_TRUE(session.output().ends_with(picture_screen_left + reset)) << tail(session.output());
    session.set_found_modes();
    const size_t stopped_at = session.output().size();
    session.send(SIGCONT);
    ASSERT_TRUE(session.wait_for(screen_entered, stopped_at));
    const size_t entered = session.output().find(screen_entered, stopped_at);
    EXPECT_TRUE(session.wait_until([&] { return draws_every_cell(session.output().substr(entered)); }));
    EXPECT_TRUE(session.wait_until([&] { return session.has_modes(running); }));

    session.send(SIGSTOP);
    ASSERT_TRUE(session.wait_until([&] { return session.stopped(); }));
    session.set_found_modes();
    const size_t stopped_again_at = session.output().size();
    session.send(SIGCONT);
    EXPECT_TRUE(session.wait_until([&] { return session.has_modes(running); }));
    EXPECT_TRUE(session.wait_until([&] { return draws_every_cell(session.output().substr(stopped_again_at)); }));

    session.send(SIGINT);
    const SessionResult result = session.finish();
    EXPECT_EQ(result.exit_status, 128 + SIGINT);
    expect_terminal_as_found(result, "after the stops");
}

}  // namespace
