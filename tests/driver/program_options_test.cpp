// vintrell's options through the real program: what each one, or a bad one, says and the status it
// ends with; the answer given ahead; a screen chosen where another would be had.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "driver/quick_show.h"
#include "program_text.h"
#include "terminal_session.h"

namespace {
namespace fs = std::filesystem;
using namespace program_text;

const std::string show = VINTRELL_BUILD_DIR "/vintrell";
const std::string bare_image = VINTRELL_BUILD_DIR "/vintrell-image";  // the program, no archive appended

struct Outcome {
    int exit_status = -1;  // -1 when it did not exit normally
    std::string output;    // standard output
    std::string errors;    // standard error
};

std::string file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The program with its standard input on input, its output and errors in files, no display named
// but those given. A program that hangs is ended by SIGALRM after a while.
Outcome run_program(const std::vector<std::string>& arguments, int input,
                    const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    char pattern[] = "/tmp/vintrell-options-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    const fs::path directory = pattern;
    const pid_t child = fork();
    if (child == 0) {
        const int output = open((directory / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = open((directory / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        alarm(20);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.output = file_text(directory / "output");
    outcome.errors = file_text(directory / "errors");
    fs::remove_all(directory);
    return outcome;
}

class NoInput {
public:
    NoInput() : fd_(open("/dev/null", O_RDONLY)) {}
    ~NoInput() { close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

// The version CMake's project() gives, as CMakeLists.txt states it.
std::string project_version() {
    const std::string text = file_text(VINTRELL_SOURCE_DIR "/CMakeLists.txt");
    std::smatch found;
    return std::regex_search(text, found, std::regex(R"(project\(vintrell VERSION ([0-9.]+))")) ? found[1].str() : "";
}

TEST(ProgramOptions, EachSaysWhatItShouldAndEndsWithItsStatus) {
    const std::string refused = "(see --help)\n";
    const struct Case {
        std::vector<std::string> arguments;  // after the program's path
        std::vector<std::pair<std::string, std::string>> environment;
        int status;
        std::string output;  // "": none; else what it begins with
        std::string errors;
    } cases[] = {
        {{"--help"}, {}, 0, "Usage: vintrell [OPTION]...\n", ""},
        {{"-h"}, {}, 0, "Usage: vintrell [OPTION]...\n", ""},
        {{"--version"}, {}, 0, "vintrell " + project_version() + "\n", ""},
        {{"--bogus"}, {}, 2, "", "vintrell: unknown option --bogus " + refused},
        {{"-x"}, {}, 2, "", "vintrell: unknown option -x " + refused},
        {{"--scale=2"}, {}, 2, "", "vintrell: unknown option --scale=2 " + refused},
        {{"show"}, {}, 2, "", "vintrell: unexpected argument 'show' " + refused},
        {{"--unseen", "-"}, {}, 2, "", "vintrell: unknown option - " + refused},
        {{"--scale"}, {}, 2, "", "vintrell: --scale needs a value " + refused},
        {{"--answer"}, {}, 2, "", "vintrell: --answer needs a value " + refused},
        {{"--scale", "0"}, {}, 2, "", "vintrell: bad value for --scale: '0' " + refused},
        {{"--scale", "65"}, {}, 2, "", "vintrell: bad value for --scale: '65' " + refused},
        {{"--scale", "-2"}, {}, 2, "", "vintrell: bad value for --scale: '-2' " + refused},
        {{"--scale", "2x"}, {}, 2, "", "vintrell: bad value for --scale: '2x' " + refused},
        {{"--answer", "yes"}, {}, 2, "", "vintrell: bad value for --answer: 'yes' " + refused},
        {{"--answer", ""}, {}, 2, "", "vintrell: bad value for --answer: '' " + refused},
        {{"--answer", "\xc3\xbd"}, {}, 2, "", "vintrell: bad value for --answer: '\xc3\xbd' " + refused},
        {{"--window", "--terminal"}, {}, 2, "",
         "vintrell: --terminal after --window: the program plays on one screen " + refused},
        {{"--fullscreen", "--unseen"}, {}, 2, "", "vintrell: --fullscreen is for the window, not --unseen " + refused},
        {{"--terminal", "--scale", "2", "--integer"}, {}, 2, "",
         "vintrell: --scale is for the window, not --terminal " + refused},
        {{"--help", "--bogus"}, {}, 2, "", "vintrell: unknown option --bogus " + refused},
        // A screen chosen that cannot open: said before the warning, so nothing else is written.
        {{"--window"}, {}, 2, "", "vintrell: --window: no display is named (DISPLAY, WAYLAND_DISPLAY)\n"},
        {{"--window", "--answer", "y"}, {{"SDL_VIDEODRIVER", "no-such-driver"}}, 2, "",
         "vintrell: --window: SDL_VIDEODRIVER=no-such-driver does not start: "},
        {{"--terminal", "--answer", "y"}, {}, 2, "", "vintrell: --terminal: standard output is not a terminal\n"},
    };
    ASSERT_FALSE(project_version().empty());
    const NoInput input;
    for (const Case& c : cases) {
        std::string words;
        for (const std::string& argument : c.arguments) words += " '" + argument + "'";
        SCOPED_TRACE(words);
        std::vector<std::string> arguments = {show};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Outcome outcome = run_program(arguments, input.fd(), c.environment);
        EXPECT_EQ(outcome.exit_status, c.status);
        if (c.output.empty()) {
            EXPECT_EQ(outcome.output, "");
        } else {
            EXPECT_TRUE(outcome.output.starts_with(c.output)) << outcome.output;
        }
        // One line, whole.
        EXPECT_TRUE(outcome.errors.starts_with(c.errors)) << outcome.errors;
        EXPECT_EQ(outcome.errors.find('\n'), c.errors.empty() ? std::string::npos : outcome.errors.size() - 1)
            << outcome.errors;
    }
}

TEST(ProgramOptions, TheHelpNamesEveryOption) {
    const NoInput input;
    const std::string help = run_program({show, "--help"}, input.fd()).output;
    for (const char* option : {"--window", "--terminal", "--unseen", "--fullscreen", "--scale N", "--integer",
                               "--answer KEY", "--help", "--version", "Exit status"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// The answer given ahead: the warning as ever, the key echoed after the question, and standard
// input never read (its file's offset, which the program shares, stays at the start). In a file,
// the echoed return only begins the line break that follows it.
TEST(ProgramOptions, TheAnswerGivenAheadIsEchoedAndNothingIsRead) {
    char pattern[] = "/tmp/vintrell-typed-XXXXXX";
    const int typed = mkstemp(pattern);
    ASSERT_GE(typed, 0);
    unlink(pattern);
    ASSERT_EQ(write(typed, "y", 1), 1);
    const struct {
        const char* key;
        std::string echo;
    } declined[] = {{"n", "n"}, {"q", "q"}, {"enter", ""}, {"space", " "}, {"escape", "\x1b"}};
    for (const auto& c : declined) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(lseek(typed, 0, SEEK_SET), 0);
        const Outcome outcome = run_program({show, "--answer", c.key, "--unseen"}, typed);
        EXPECT_EQ(outcome.exit_status, 0);
        EXPECT_EQ(outcome.output, warning(false) + c.echo + farewell(false));
        EXPECT_EQ(outcome.errors, "");
        EXPECT_EQ(lseek(typed, 0, SEEK_CUR), 0);
    }
    close(typed);
}

// The quick show (quick_show.h): its archive in the current directory, beside a copy of the
// program without one.
class ChosenScreen : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vintrell-chosen-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        std::string error;
        ASSERT_TRUE(write_quick_archive(quick_show_members(), directory + "/brelik.qir", error)) << error;
        fs::copy_file(bare_image, directory + "/vintrell");
    }
    void TearDown() override { fs::remove_all(directory); }

    SessionPlan plan(const std::vector<std::string>& options) {
        SessionPlan session{directory + "/vintrell", {directory + "/vintrell"}, directory, "", 0, {}, {}};
        session.arguments.insert(session.arguments.end(), options.begin(), options.end());
        return session;
    }

    std::string directory;
};

// On a terminal, where the terminal's screen would show the show, --unseen plays it with none:
// the text as ever, the terminal's picture screen never entered, nothing typed.
TEST_F(ChosenScreen, UnseenPlaysTheShowWithNoScreenOnATerminal) {
    const SessionResult result = run_on_terminal(plan({"--unseen", "--answer", "y"}));
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.output.starts_with(warning(true) + "y")) << result.output;
    EXPECT_TRUE(result.output.ends_with(thanks(true) + reset)) << result.output;
    EXPECT_EQ(result.output.find(screen_entered), std::string::npos) << result.output;
    EXPECT_TRUE(result.modes_restored);
    // Without it the same terminal shows the show (stopped there).
    SessionPlan shown = plan({"--answer", "y"});
    shown.interrupt_when = screen_entered;
    const SessionResult stopped = run_on_terminal(shown);
    EXPECT_NE(stopped.output.find(screen_entered), std::string::npos) << stopped.output;
}

}  // namespace
