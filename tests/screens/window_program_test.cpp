// The program as a user meets it when started from a desktop: no terminal at all (a session of
// its own, standard input at its end), a display (an Xvfb of the test's own). The window opens
// with the warning, takes the answer typed into it, plays the show and keeps the closing screen
// until a key or the window's close ends it. A quick archive (driver/quick_show.h) makes the
// show short: its scenes fall back to text mode at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "driver/quick_show.h"
#include "screens/x11_client.h"
#include "screens/xvfb_server.h"

namespace {
namespace fs = std::filesystem;

const std::string bare_image = VINTRELL_BUILD_DIR "/vintrell-image";  // the program, no archive appended

// Text colours as the adapter's default palette gives them.
constexpr uint32_t light_red = 0xFF5555;   // the warning's title and question
constexpr uint32_t light_cyan = 0x55FFFF;  // the closing line
constexpr auto patience = std::chrono::seconds(30);
constexpr char thanks[] = "Thanks for watching Vintrell by Quorlax!\r\n\n";

bool installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

template <typename Done>
bool within_patience(Done done) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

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

class ProgramInWindow : public testing::TestWithParam<Session> {
protected:
    void SetUp() override {
        if (XvfbServer::program().empty() || !installed("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        std::string pattern = (fs::temp_directory_path() / "vintrell-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        ASSERT_TRUE(write_quick_archive(quick_show_members(), directory / "brelik.qir", error)) << error;
        fs::copy_file(bare_image, directory / "vintrell");
    }
    void TearDown() override {
        if (program > 0) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
        if (!directory.empty()) fs::remove_all(directory);
    }

    // As a file manager starts it: a session of its own, nothing on its standard streams to read
    // or see (its output kept in a file, to look at here).
    void launch() {
        const pid_t test = getpid();
        program = fork();
        if (program == 0) {
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test || setsid() < 0 ||
                chdir(directory.c_str()) != 0) {
                _exit(127);
            }
            const int nothing = open("/dev/null", O_RDONLY);
            const int output = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(nothing, STDIN_FILENO);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            setenv("DISPLAY", server.display().c_str(), 1);
            for (const char* variable : {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "VINTRELL_SDL_MESSAGES"}) {
                unsetenv(variable);
            }
            execl("./vintrell", "vintrell", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    bool running() {
        if (program > 0 && waitpid(program, &status, WNOHANG) == program) {
            program = -1;
        }
        return program > 0;
    }

    // The exit status once the program has ended, or -1.
    int ended() {
        if (!within_patience([&] { return !running(); })) {
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // False at once when the program ends first: its window goes with it.
    bool shows(X11Client& client, unsigned long window, uint32_t colour) {
        bool shown = false;
        within_patience([&] {
            int width = 0;
            int height = 0;
            std::vector<uint32_t> pixels;
            // A few strokes of text: more than the edges of a glyph could give by chance.
            shown = client.picture(window, width, height, pixels) && std::count(pixels.begin(), pixels.end(), colour) > 50;
            return shown || !running();
        });
        return shown;
    }

    // Keys as the X server gives them to the window, from outside (XTEST: xdotool's own).
    void type(unsigned long window, const std::string& key) {
        const std::string command = "DISPLAY=" + server.display() + " xdotool windowfocus --sync " +
                                    std::to_string(window) + " key " + key;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string output() {
        std::ifstream file(directory / "output.txt");
        return {std::istreambuf_iterator<char>(file), {}};
    }

    XvfbServer server;
    X11ErrorsTolerated window_may_go;  // with the program, whenever it ends
    fs::path directory;
    pid_t program = -1;
    int status = 0;
};

TEST_P(ProgramInWindow, IsUsableFromStartToEnd) {
    const Session& session = GetParam();
    launch();
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    unsigned long window = 0;
    ASSERT_TRUE(within_patience([&] { return (window = client.show_window()) != 0; })) << output();
    ASSERT_TRUE(shows(client, window, light_red)) << "no warning in the window";
    // The end of standard input is no answer while the window asks.
    EXPECT_TRUE(running()) << output();
    if (session.answer != nullptr) {
        type(window, session.answer);
    }
    ASSERT_TRUE(shows(client, window, session.ends_on)) << output();
    EXPECT_EQ(client.show_window(), window);  // the one window, from the warning on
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
                    Session{"ClosedAtThePrompt", nullptr, light_red, Ending::close, 130, "Vintrell was stopped.\r\n"}),
    [](const testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace
