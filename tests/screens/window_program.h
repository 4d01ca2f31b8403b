// The real program, started as a file manager starts it (a session of its own, standard input at
// its end, its output in a file), with a display: an Xvfb of the test's own. A quick archive
// (driver/quick_show.h) makes the show short: its scenes fall back to text mode at once.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "driver/quick_show.h"
#include "screens/x11_client.h"
#include "screens/xvfb_server.h"

namespace window_program {

inline const std::string bare_image = VINTRELL_BUILD_DIR "/vintrell-image";  // the program, no archive appended

// Text colours as the adapter's default palette gives them.
constexpr uint32_t light_red = 0xFF5555;   // the warning's title and question
constexpr uint32_t light_cyan = 0x55FFFF;  // the closing line
constexpr auto patience = std::chrono::seconds(30);

inline bool installed(const std::string& program) {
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

class WindowProgramTest : public testing::Test {
protected:
    void SetUp() override {
        if (XvfbServer::program().empty() || !installed("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        std::string pattern = (std::filesystem::temp_directory_path() / "vintrell-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        ASSERT_TRUE(write_quick_archive(quick_show_members(), directory / "brelik.qir", error)) << error;
        std::filesystem::copy_file(bare_image, directory / "vintrell");
    }
    void TearDown() override {
        if (program > 0) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
        if (!directory.empty()) std::filesystem::remove_all(directory);
    }

    // With these options after the program's path.
    void launch(const std::vector<std::string>& options = {}) {
        std::vector<std::string> words = {"vintrell"};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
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
            execv("./vintrell", argv.data());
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

    // The program's window once its picture satisfies seen(width, height, pixels), else 0: at once
    // when the program ends first, as its window goes with it. Looked for anew each time, since
    // SDL may make its window again as the renderer comes, and the first one shows nothing.
    template <typename Seen>
    unsigned long window_that_shows(X11Client& client, Seen seen) {
        unsigned long shown = 0;
        within_patience([&] {
            const unsigned long window = client.show_window();
            int width = 0;
            int height = 0;
            std::vector<uint32_t> pixels;
            if (window != 0 && client.picture(window, width, height, pixels) && seen(width, height, pixels)) {
                shown = window;
            }
            return shown != 0 || !running();
        });
        return shown;
    }

    // A few strokes of text in that colour: more than the edges of a glyph could give by chance.
    unsigned long window_showing(X11Client& client, uint32_t colour) {
        return window_that_shows(client, [&](int, int, const std::vector<uint32_t>& pixels) {
            return std::count(pixels.begin(), pixels.end(), colour) > 50;
        });
    }

    // Run as another program, from outside: xdotool, whose keys come through XTEST.
    void xdotool(const std::string& command) {
        const std::string line = "DISPLAY=" + server.display() + " xdotool " + command;
        ASSERT_EQ(std::system(line.c_str()), 0) << line;
    }
    void type(unsigned long window, const std::string& key) {
        xdotool("windowfocus --sync " + std::to_string(window) + " key " + key);
    }
    // The window's title as xdotool reads it.
    std::string title(unsigned long window) {
        const std::string line = "DISPLAY=" + server.display() + " xdotool getwindowname " + std::to_string(window);
        FILE* reader = popen(line.c_str(), "r");
        std::string text;
        char chunk[256];
        for (size_t got; reader != nullptr && (got = std::fread(chunk, 1, sizeof chunk, reader)) > 0;) {
            text.append(chunk, got);
        }
        if (reader != nullptr) pclose(reader);
        return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    }

    std::string output() {
        std::ifstream file(directory / "output.txt");
        return {std::istreambuf_iterator<char>(file), {}};
    }

    XvfbServer server;
    X11ErrorsTolerated window_may_go;  // with the program, whenever it ends
    std::filesystem::path directory;
    pid_t program = -1;
    int status = 0;
};

}  // namespace window_program
