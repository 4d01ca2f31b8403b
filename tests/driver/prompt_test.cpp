#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "terminal_session.h"

namespace {
namespace fs = std::filesystem;

const std::string show = VINTRELL_BUILD_DIR "/vintrell";
const std::string bare_image = VINTRELL_BUILD_DIR "/vintrell-image";  // no archive appended
const std::string separate_archive = VINTRELL_BUILD_DIR "/brelik.qir";

const std::string grey = "\x1b[37;40m";
const std::string green = "\x1b[32;40m";
const std::string light_green = "\x1b[92;40m";
const std::string light_cyan = "\x1b[96;40m";
const std::string light_red = "\x1b[91;40m";
const std::string clear = "\x1b[2J\x1b[H";
const std::string reset = "\x1b[0m";

// The screens as the program writes them on a terminal, or with colour as "" on a pipe.
std::string warning(bool colour) {
    auto c = [colour](const std::string& sequence) { return colour ? sequence : std::string(); };
    return c(grey) + c(clear) + c(light_red) + "Vintrell by Quorlax\r\n\n" + c(light_green) + "WARNING: " + c(green) +
           "This intro was written in two days and designed to be run\r\n"
           "exactly once for recording onto videotape.  It requires a 386 with VGA.\r\n"
           "If you don't have these, Vintrell will die without warning.  It\r\n"
           "may also die anyway for no reason at all.\r\n\n"
           "If you don't have a 386 with VGA, give up now.\r\n\n" +
           c(light_red) + "Do you want to continue (y/n)? ";
}
std::string thanks(bool colour) {
    auto c = [colour](const std::string& sequence) { return colour ? sequence : std::string(); };
    return c(grey) + c(clear) + c(light_cyan) + "Thanks for watching " + c(light_green) + "Vintrell" + c(light_cyan) +
           " by Quorlax!\r\n\n";
}
const std::string farewell = grey + "\r\n\nOkay.  See you.\r\n";
const std::string corrupt = grey + "file corrupt!\r\n";

class Prompt : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vintrell-prompt-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
    }
    void TearDown() override { fs::remove_all(directory); }

    // A copy of a built file in the test's directory (or below it).
    std::string place(const std::string& file, const std::string& name) {
        const fs::path target = fs::path(directory) / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        return target;
    }
    SessionPlan plan(const std::string& program, const std::string& keys) {
        return {program, {program}, directory, keys, 0};
    }
    static void expect_terminal_as_found(const SessionResult& result) {
        EXPECT_TRUE(result.modes_restored);
        EXPECT_EQ(result.unread_input, 0);
        EXPECT_TRUE(result.output.ends_with(reset)) << result.output;
    }

    std::string directory;
};

TEST_F(Prompt, OnlyYesInEitherCaseGoesOn) {
    struct Case {
        std::string keys;
        std::string after_warning;
    } cases[] = {
        {"y", "y" + thanks(true)},     {"Y", "Y" + thanks(true)},
        {"n", "n" + farewell},         {"\r", "\r" + farewell},
        {"q", "q" + farewell},         {"\x1b[A", farewell},  // an arrow key: no character, no echo
        {"\x1b[15~", farewell},        {"\xc3\xbd", farewell},  // a character outside ASCII
    };
    for (const Case& c : cases) {
        const SessionResult result = run_on_terminal(plan(show, c.keys));
        EXPECT_EQ(result.output, warning(true) + c.after_warning + reset) << c.keys;
        EXPECT_EQ(result.exit_status, 0) << c.keys;
        expect_terminal_as_found(result);
    }
}

TEST_F(Prompt, TheArchiveIsTakenFromTheProgramElseFromTheSeparateFile) {
    struct Case {
        const char* what;
        std::string program;
        std::string argv0;
        bool separate;  // brelik.qir in the current directory
        bool found;
    };
    place(bare_image, "decoy");
    const Case cases[] = {
        {"appended", place(show, "vintrell"), "", false, true},
        {"separate file", place(bare_image, "bare/vintrell"), "", true, true},
        {"neither", place(bare_image, "bare/vintrell"), "", false, false},
        {"path longer than DOS allowed", place(show, std::string(120, 'p') + "/" + std::string(120, 'q') + "/vintrell"),
         "", false, true},
        // The first word names another file here: the program finds itself all the same.
        {"started by a name that is not its path", place(show, "bin/vintrell"), "decoy", false, true},
    };
    for (const Case& c : cases) {
        if (c.separate) {
            place(separate_archive, "brelik.qir");
        } else {
            fs::remove(fs::path(directory) / "brelik.qir");
        }
        SessionPlan session = plan(c.program, "y");
        if (!c.argv0.empty()) {
            session.arguments = {c.argv0};
        }
        const SessionResult result = run_on_terminal(session);
        EXPECT_EQ(result.output, warning(true) + "y" + (c.found ? thanks(true) : corrupt) + reset) << c.what;
        EXPECT_EQ(result.exit_status, c.found ? 0 : 1) << c.what;
        expect_terminal_as_found(result);
    }
}

TEST_F(Prompt, ADamagedSeparateArchiveIsNoArchive) {
    const std::string program = place(bare_image, "bare/vintrell");
    std::ofstream(fs::path(directory) / "brelik.qir") << "QIR-K10";
    const SessionResult result = run_on_terminal(plan(program, "Y"));
    EXPECT_EQ(result.output, warning(true) + "Y" + corrupt + reset);
    EXPECT_EQ(result.exit_status, 1);
}

TEST_F(Prompt, SignalsLeaveTheTerminalAsFound) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SessionPlan session = plan(show, "");
        session.signal_at_prompt = signal;
        const SessionResult result = run_on_terminal(session);
        EXPECT_EQ(result.signal, signal);
        EXPECT_EQ(result.output, warning(true) + reset);
        expect_terminal_as_found(result);
    }
    const SessionResult interrupted = run_on_terminal(plan(show, "\x03"));  // Ctrl+C typed
    EXPECT_EQ(interrupted.signal, SIGINT);
    expect_terminal_as_found(interrupted);
}

TEST_F(Prompt, InputThatIsNoTerminalGivesOneByteAKey) {
    struct Case {
        std::string input;
        std::string after_warning;
    } cases[] = {
        {"y\n", "y" + thanks(false)},
        {"Yes", "Y" + thanks(false)},
        {"n\n", "n\r\n\nOkay.  See you.\r\n"},
        {"\ny", "\n\r\n\nOkay.  See you.\r\n"},
        {"", "\r\n\nOkay.  See you.\r\n"},  // no input at all declines
    };
    for (const Case& c : cases) {
        const SessionResult result = run_on_pipes(plan(show, c.input));
        EXPECT_EQ(result.output, warning(false) + c.after_warning) << c.input;
        EXPECT_EQ(result.exit_status, 0) << c.input;
    }
}
}  // namespace
