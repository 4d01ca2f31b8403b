/*
 * Runs a TerminalScreen against a redirected standard output and checks the escape sequences it
 * writes and when it refuses to open. Each test builds the frame first, then redirects the output,
 * then makes the screen, so destruction runs backwards: the screen goes while its output and
 * pixels still exist. Bytes reach the checks through text(), which gathers whatever has arrived so
 * far.
 */
#include "platform/screens/terminal_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/terminal.h"

namespace {

constexpr char enter_alternate_screen[] = "\x1b[?1049h";
constexpr char leave_alternate_screen[] = "\x1b[?1049l";

// Standard output goes to a pseudo-terminal (or a file) while the test reads what the screen writes.
class CapturedOutput {
public:
    explicit CapturedOutput(bool terminal) {
        // Text still buffered must go to the real output before the descriptor is swapped, or it
        // would turn up in the capture.
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        if (terminal) {
            int slave = -1;
            openpty(&reader_, &slave, nullptr, nullptr, nullptr);
            // Without this, text() would block in read() once the pseudo-terminal had nothing more
            // to give.
            fcntl(reader_, F_SETFL, O_NONBLOCK);
            dup2(slave, STDOUT_FILENO);
            close(slave);
        } else {
            file_ = std::tmpfile();
            dup2(fileno(file_), STDOUT_FILENO);
        }
    }
    ~CapturedOutput() {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        if (reader_ >= 0) close(reader_);
        if (file_ != nullptr) std::fclose(file_);
    }
    // Adds to what earlier calls read, so the result is everything since the start; with a file,
    // reader_ stays -1 and it is empty.
    const std::string& text() {
        char buffer[65536];
        for (ssize_t got; reader_ >= 0 && (got = read(reader_, buffer, sizeof buffer)) > 0;) {
            text_.append(buffer, static_cast<size_t>(got));
        }
        return text_;
    }

private:
    int saved_ = -1;
    int reader_ = -1;
    std::FILE* file_ = nullptr;
    std::string text_;
};

struct TestFrame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(320 * 200, 0x80C0FF);
    Frame frame;
    TestFrame() {
        frame.width = 320;
        frame.height = 200;
        frame.scan_lines = 400;
        // Points into this object's own vector, so a TestFrame has to outlive the screen that
        // shows it.
        frame.pixels = pixels.data();
    }
};

TEST(TerminalScreen, DrawsOnThePictureScreenAndLeavesItOnClose) {
    TestFrame test;
    CapturedOutput output(true);
    TerminalScreen screen;
    std::string reason;
    ASSERT_TRUE(screen.open(test.frame, reason)) << reason;
    bool drawn = false;
    for (int attempt = 0; attempt < 500 && !drawn; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The pixel colour 0x80C0FF in decimal bytes: 0x80 is 128, 0xC0 is 192, 0xFF is 255.
        drawn = output.text().find("\x1b[48;2;128;192;255m") != std::string::npos;
    }
    screen.close();
    terminal_restore();  // already left: writes nothing more
    const std::string text = output.text();
    EXPECT_TRUE(drawn) << text.size();
    EXPECT_EQ(text.rfind(enter_alternate_screen, 0), 0u);
    EXPECT_TRUE(text.ends_with(std::string("\x1b[0m\x1b[?25h") + leave_alternate_screen));
    // The leaving sequence is 8 bytes long, so its first occurrence must also be the end of the
    // text.
    EXPECT_EQ(text.find(leave_alternate_screen), text.size() - 8);  // nothing drawn after leaving
}

TEST(TerminalScreen, RestoringTheTerminalWhileOpenLeavesThePictureScreen) {
    TestFrame test;
    CapturedOutput output(true);
    TerminalScreen screen;
    std::string reason;
    ASSERT_TRUE(screen.open(test.frame, reason)) << reason;
    terminal_restore();
    EXPECT_NE(output.text().find(leave_alternate_screen), std::string::npos);
    screen.close();
}

TEST(TerminalScreen, DoesNotOpenWhenStandardOutputIsNoTerminal) {
    TestFrame test;
    CapturedOutput output(false);
    TerminalScreen screen;
    std::string reason;
    EXPECT_FALSE(screen.open(test.frame, reason));
    EXPECT_FALSE(screen.is_open());
    EXPECT_EQ(reason, "standard output is not a terminal");
}

}  // namespace
