#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/quick_show.h"
#include "program_text.h"
#include "terminal_session.h"
#include "tools/qirpack/archive_writer.h"

namespace {
namespace fs = std::filesystem;

const std::string show = VINTRELL_BUILD_DIR "/vintrell";
const std::string bare_image = VINTRELL_BUILD_DIR "/vintrell-image";  // no archive appended

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_archive(const std::vector<PackMember>& members, const std::string& path) {
    std::string error;
    ASSERT_TRUE(write_quick_archive(members, path, error)) << error;
}

using namespace program_text;

const std::string corrupt = grey + "file corrupt!\r\n";

class Prompt : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vintrell-prompt-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
    }
    void TearDown() override { fs::remove_all(directory); }

    // The show's program with the quick show's archive appended, as the build appends the real one.
    std::string quick_program(const std::string& name) {
        const fs::path target = fs::path(directory) / name;
        fs::create_directories(target.parent_path());
        std::vector<PackMember> members = quick_show_members();
        members.insert(members.begin(), PackMember{"VINTRELL", file_bytes(bare_image)});
        write_archive(members, target);
        fs::permissions(target, fs::perms::owner_all);
        return target;
    }
    void quick_separate_archive() { write_archive(quick_show_members(), fs::path(directory) / "brelik.qir"); }

    // A copy of a built file in the test's directory (or below it).
    std::string place(const std::string& file, const std::string& name) {
        const fs::path target = fs::path(directory) / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        return target;
    }
    SessionPlan plan(const std::string& program, const std::string& keys) {
        return {program, {program}, directory, keys, 0, {}};
    }
    // The show played between the key's echo and the thank-you line.
    static void expect_played(const SessionResult& result, const std::string& until_key, bool colour) {
        EXPECT_TRUE(result.output.starts_with(until_key)) << result.output;
        EXPECT_TRUE(result.output.ends_with(thanks(colour) + (colour ? reset : ""))) << result.output;
        EXPECT_EQ(result.exit_status, 0);
    }
    // The show began, was stopped with Ctrl+C, and gave the terminal its own screen back.
    static void expect_started_and_stopped(const SessionResult& result, const std::string& until_key) {
        EXPECT_TRUE(result.output.starts_with(until_key)) << result.output;
        EXPECT_GT(result.output.rfind(screen_left), result.output.rfind(screen_entered)) << result.output;
        EXPECT_NE(result.output.find(stopped(true)), std::string::npos) << result.output;
        // Stopped by the show itself, or by the signal when it came before the picture was up.
        EXPECT_TRUE(result.exit_status == 128 + SIGINT || result.signal == SIGINT)
            << result.exit_status << " " << result.signal;
    }
    SessionPlan interrupted_show(const std::string& program, const std::string& keys) {
        SessionPlan session = plan(program, keys);
        session.interrupt_when = screen_entered;
        return session;
    }
    static void expect_terminal_as_found(const SessionResult& result) {
        EXPECT_TRUE(result.modes_restored);
        EXPECT_EQ(result.unread_input, 0);
        EXPECT_TRUE(result.output.ends_with(reset)) << result.output;
    }

    std::string directory;
};

TEST_F(Prompt, OnlyYesInEitherCaseGoesOn) {
    const std::string program = quick_program("vintrell");
    const SessionResult played = run_on_terminal(plan(program, "y"));
    expect_played(played, warning(true) + "y", true);
    expect_terminal_as_found(played);
    const SessionResult stopped_show = run_on_terminal(interrupted_show(program, "Y"));
    expect_started_and_stopped(stopped_show, warning(true) + "Y");
    expect_terminal_as_found(stopped_show);
    struct Case {
        std::string keys;
        std::string echo;
    } declined[] = {
        {"n", "n"}, {"\r", "\r"}, {"q", "q"},
        {"\x1b[A", ""},  // an arrow key: no character, no echo
        {"\x1b[15~", ""}, {"\xc3\xbd", ""},  // a character outside ASCII
    };
    for (const Case& c : declined) {
        const SessionResult result = run_on_terminal(plan(program, c.keys));
        EXPECT_EQ(result.output, warning(true) + c.echo + farewell(true) + reset) << c.keys;
        EXPECT_EQ(result.exit_status, 0) << c.keys;
        expect_terminal_as_found(result);
    }
}

// In the order: appended to the program, installed beside it (../share/vintrell/ from the
// program's directory, as the install rules place it), the separate file in the current directory.
TEST_F(Prompt, TheArchiveIsTakenFromTheProgramElseInstalledElseFromTheSeparateFile) {
    enum Installed { none, whole, damaged };
    struct Case {
        const char* what;
        std::string program;
        std::string argv0;
        Installed installed;  // in usr/share/vintrell/ of the test's directory
        bool separate;        // brelik.qir in the current directory
        bool found;
    };
    place(bare_image, "decoy");
    const Case cases[] = {
        {"appended", quick_program("vintrell"), "", none, false, true},
        {"separate file", place(bare_image, "bare/vintrell"), "", none, true, true},
        {"neither", place(bare_image, "bare/vintrell"), "", none, false, false},
        {"path longer than DOS allowed", quick_program(std::string(120, 'p') + "/" + std::string(120, 'q') + "/vintrell"),
         "", none, false, true},
        // The first word names another file here: the program finds itself all the same.
        {"started by a name that is not its path", quick_program("bin/vintrell"), "decoy", none, false, true},
        // A stripped copy in usr/bin/, run from elsewhere.
        {"installed", place(bare_image, "usr/bin/vintrell"), "", whole, false, true},
        {"installed, started by a relative name", place(bare_image, "usr/bin/vintrell"), "usr/bin/vintrell", whole,
         false, true},
        {"appended before a damaged installed one", quick_program("usr/bin/vintrell-whole"), "", damaged, false, true},
        {"separate file after a damaged installed one", place(bare_image, "usr/bin/vintrell"), "", damaged, true, true},
        {"installed for another directory", place(bare_image, "usr/bin/games/vintrell"), "", whole, false, false},
    };
    const fs::path installed_archive = fs::path(directory) / "usr/share/vintrell/brelik.qir";
    fs::create_directories(installed_archive.parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.separate) {
            quick_separate_archive();
        } else {
            fs::remove(fs::path(directory) / "brelik.qir");
        }
        fs::remove(installed_archive);
        if (c.installed == whole) {
            write_archive(quick_show_members(), installed_archive);
        } else if (c.installed == damaged) {
            std::ofstream(installed_archive) << "QIR-K10";
        }
        // A show that begins has found its archive: it is stopped there.
        SessionPlan session = c.found ? interrupted_show(c.program, "y") : plan(c.program, "y");
        if (!c.argv0.empty()) {
            session.arguments = {c.argv0};
        }
        const SessionResult result = run_on_terminal(session);
        if (c.found) {
            expect_started_and_stopped(result, warning(true) + "y");
        } else {
            EXPECT_EQ(result.output, warning(true) + "y" + corrupt + reset) << c.what;
            EXPECT_EQ(result.exit_status, 1) << c.what;
        }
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

// A signal at the prompt stops the program as one during the show does: the terminal as found, a
// line that says so, and the status a shell gives the signal.
TEST_F(Prompt, SignalsLeaveTheTerminalAsFound) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SessionPlan session = plan(show, "");
        session.signal_at_prompt = signal;
        const SessionResult result = run_on_terminal(session);
        EXPECT_EQ(result.exit_status, 128 + signal);
        EXPECT_EQ(result.output, warning(true) + stopped(true) + reset);
        expect_terminal_as_found(result);
    }
    const SessionResult interrupted = run_on_terminal(plan(show, "\x03"));  // Ctrl+C typed
    EXPECT_EQ(interrupted.exit_status, 128 + SIGINT);
    expect_terminal_as_found(interrupted);
}

// Each line break of the text one LF in a pipe, and nothing else of the terminal's.
TEST_F(Prompt, InputThatIsNoTerminalGivesOneByteAKey) {
    const std::string program = quick_program("vintrell");
    struct Case {
        std::string input;
        std::string echo;
    } cases[] = {
        {"n\n", "n"},
        {"\ny", "\n"},  // the line feed's echo is a line break of its own
        {"\r", ""},      // the return's echo goes back to the line's start, where the break begins anyway
        {"", ""},         // no input at all declines
    };
    for (const Case& c : cases) {
        const SessionResult result = run_on_pipes(plan(program, c.input));
        EXPECT_EQ(result.output, warning(false) + c.echo + farewell(false)) << c.input;
        EXPECT_EQ(result.exit_status, 0) << c.input;
    }
}

// Each piped answer plays the whole quick show, so they run as tests of their own, side by side.
class PipedYes : public Prompt, public ::testing::WithParamInterface<const char*> {};

// The whole output reads as plain text: the closing line on a line of its own after the answer,
// where a PC's screen was cleared, and not one CR.
TEST_P(PipedYes, PlaysTheShowWithoutATerminal) {
    const std::string input = GetParam();
    const SessionResult result = run_on_pipes(plan(quick_program("vintrell"), input));
    expect_played(result, warning(false) + input[0], false);
    EXPECT_EQ(result.output, warning(false) + input[0] + thanks(false));
}

INSTANTIATE_TEST_SUITE_P(Answers, PipedYes, ::testing::Values("y\n", "Yes"));
}  // namespace
