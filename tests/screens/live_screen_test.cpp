#include "platform/screens/live_screen_sink.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/bios.h"
#include "platform/ports.h"
#include "platform/vga_adapter.h"

namespace {

void set_mode(uint16_t ax) {
    BiosRegisters regs;
    regs.ax = ax;
    bios_video(regs);
}

// Runs the raster clock, a status read at a time, until done; at most about four frames, which
// the screen keeps to real time.
template <typename Done>
bool run_until(Done done) {
    for (int read = 0; read < 4'000; ++read) {
        if (done()) {
            return true;
        }
        inb(0x3DA);
    }
    return done();
}

// For a death test's child: the show's mode on the screen, whose words to the terminal go to
// standard error, where the test reads them.
void start_show_on(LiveScreenSink& screen) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    vga_adapter.set_sink(&screen);
    set_mode(0x0013);
}

class LiveScreenTest : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        vga_adapter.reset();
    }
    void TearDown() override { vga_adapter.set_sink(nullptr); }
};

TEST_F(LiveScreenTest, TextModeClosesTheWindowAndALaterModeSetOpensItAgain) {
    LiveScreenSink screen(true, false);
    vga_adapter.set_sink(&screen);
    run_until([] { return false; });  // text mode: no window
    EXPECT_FALSE(screen.window().is_open());
    set_mode(0x0013);
    ASSERT_TRUE(run_until([&] { return screen.window().is_open(); }));
    set_mode(0x0003);
    EXPECT_FALSE(screen.window().is_open());
    set_mode(0x0013);
    EXPECT_TRUE(run_until([&] { return screen.window().is_open(); }));
    vga_adapter.set_sink(nullptr);
}

TEST_F(LiveScreenTest, ClosingTheWindowEndsTheProgramAtTheNextFrameWithAShortLine) {
    EXPECT_EXIT(
        {
            LiveScreenSink screen(true, false);
            start_show_on(screen);
            run_until([&] { return screen.window().is_open(); });
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            while (!screen.window().close_requested()) SDL_Delay(5);
            run_until([] { return false; });
            std::_Exit(99);  // not stopped
        },
        testing::ExitedWithCode(128 + SIGINT), "Vintrell was stopped\\.");
}

TEST_F(LiveScreenTest, ASignalStopsTheShowOnlyWhileAScreenShowsIt) {
    EXPECT_EXIT(
        {
            LiveScreenSink screen(true, false);
            start_show_on(screen);
            if (live_screen_ask_to_stop(SIGTERM)) std::_Exit(98);  // nothing shown yet: the caller ends it
            run_until([] { return live_screen_ask_to_stop(SIGTERM); });
            if (live_screen_ask_to_stop(SIGTERM)) std::_Exit(97);  // a second signal: the caller ends it
            run_until([] { return false; });
            std::_Exit(99);  // not stopped
        },
        testing::ExitedWithCode(128 + SIGTERM), "Vintrell was stopped\\.");
}

}  // namespace
