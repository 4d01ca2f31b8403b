#include "platform/screens/terminal_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr char enter_alternate_screen[] = "\x1b[?1049h";
constexpr char leave_alternate_screen[] = "\x1b[?1049l";

// Standard output goes to a file while the test looks at what the screen writes.
class CapturedOutput {
public:
    CapturedOutput() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        file_ = std::tmpfile();
        dup2(fileno(file_), STDOUT_FILENO);
    }
    ~CapturedOutput() {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        std::fclose(file_);
    }
    std::string text() const {
        std::string all;
        std::rewind(file_);
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
            all.append(buffer, got);
        }
        return all;
    }

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

TEST(TerminalScreen, DrawsOnTheAlternateScreenAndLeavesItOnClose) {
    std::vector<uint32_t> pixels(320 * 200, 0x80C0FF);
    Frame frame;
    frame.width = 320;
    frame.height = 200;
    frame.scan_lines = 400;
    frame.pixels = pixels.data();
    CapturedOutput output;
    TerminalScreen screen;
    screen.open();
    screen.show(frame);
    bool drawn = false;
    for (int attempt = 0; attempt < 500 && !drawn; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        drawn = output.text().find("\x1b[48;2;128;192;255m") != std::string::npos;
    }
    screen.close();
    terminal_screen_leave_at_once();  // already left: writes nothing more
    const std::string text = output.text();
    EXPECT_TRUE(drawn) << text.size();
    EXPECT_EQ(text.rfind(enter_alternate_screen, 0), 0u);
    EXPECT_TRUE(text.ends_with(std::string("\x1b[0m\x1b[?25h") + leave_alternate_screen));
    EXPECT_EQ(text.find(leave_alternate_screen), text.size() - 8);  // nothing drawn after leaving
}

TEST(TerminalScreen, LeavingAtOnceWhileOpenRestoresTheScreen) {
    CapturedOutput output;
    TerminalScreen screen;
    screen.open();
    terminal_screen_leave_at_once();
    EXPECT_TRUE(output.text().ends_with(leave_alternate_screen));
    screen.close();
}

}  // namespace
