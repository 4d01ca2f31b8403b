/*
 * Runs WindowScreen inside the test's own process on SDL's dummy video driver, with no real
 * display. The fixture prepares a plain 320 x 200 frame to open the window on; most tests then put
 * events into SDL's queue and look at what comes out: keys, screenshot files or a request to stop.
 * These come some time after the event, so the tests poll for them.
 */
#include "platform/screens/window_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/stop_request.h"
#include "platform/screens/screenshot.h"
#include "screens/window_events.h"
#include "support/fresh_host.h"
#include "support/png_size.h"
#include "support/saved_environment.h"
#include "support/scratch_directory.h"

namespace {

// The window on SDL's dummy driver; the display variables are put back for the tests after.
class WindowScreenTest : public FreshHost {
protected:
    void SetUp() override {
        FreshHost::SetUp();
        // Has to come before open(), which refuses when neither this nor a display variable is
        // set.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        pixels.assign(320 * 200, 0x336699);
        frame.width = 320;
        frame.height = 200;
        frame.scan_lines = 400;
        // The frame only points into pixels, so the vector must not be resized while the window
        // may read it.
        frame.pixels = pixels.data();
    }

    bool open() {
        std::string reason;
        const bool opened = window.open(frame, reason);
        EXPECT_TRUE(opened) << reason;
        return opened;
    }

    // Declared before window and so destroyed after it: the variables change back only once the
    // window is gone.
    SavedEnvironment display_variables{{"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}};
    std::vector<uint32_t> pixels;
    Frame frame;
    WindowScreen window;
};

TEST_F(WindowScreenTest, KeysGoToTheProgramButNotTheWindowsOwn) {
    ASSERT_TRUE(open());
    press(SDLK_y);
    press(SDLK_F11);
    press(SDLK_RETURN, KMOD_LALT);
    // Shift by itself gives no key; with n it makes the N expected below.
    press(SDLK_LSHIFT, KMOD_LSHIFT);
    press(SDLK_n, KMOD_LSHIFT);
    std::vector<int> keys;
    ASSERT_TRUE(eventually([&] {
        for (int key : window.take_keys()) keys.push_back(key);
        return keys.size() >= 2;
    }));
    // The wait ends at the second key; the pause lets a surplus one arrive and spoil the
    // comparison.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int key : window.take_keys()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{'y', 'N'}));
    window.close();
    EXPECT_FALSE(window.is_open());
}

TEST_F(WindowScreenTest, TheScreenshotKeyWritesAnAspectCorrectPng) {
    ScratchDirectory scratch;
    ASSERT_TRUE(open());
    press(SDLK_F12);
    ASSERT_TRUE(eventually([&] { return !window.screenshots().empty(); }));
    const std::string name = window.screenshots()[0];
    EXPECT_EQ(name.rfind("vintrell-", 0), 0u) << name;
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(png_size(name, width, height)) << name;
    // Four times 320 is 1280, and a 4:3 picture of that width has 960 rows, not 4 x 200 = 800.
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 960u);
    press(SDLK_F12);  // a second in the same second gets a name of its own
    ASSERT_TRUE(eventually([&] { return window.screenshots().size() == 2; }));
    EXPECT_NE(window.screenshots()[1], name);
    EXPECT_TRUE(std::filesystem::exists(window.screenshots()[1]));
    EXPECT_TRUE(window.take_keys().empty());
    EXPECT_EQ(window.closing_notes().front(), "Screenshot: " + name);
}

// Text mode's 720 dots a row and the show's 320 pixels give pictures of one size.
TEST(Screenshot, EveryModeGivesTheSameSize) {
    ScratchDirectory scratch;
    // The scale differs by mode: 320 x 200 grows by 4 and 4.8, 720 x 400 by 16/9 and 2.4.
    for (const auto& [width, height] : {std::pair{320, 200}, std::pair{720, 400}}) {
        ShownFrame frame;
        frame.width = width;
        frame.height = height;
        frame.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0x55FFFF);
        std::string error;
        const std::string name = save_screenshot(frame, error);
        ASSERT_FALSE(name.empty()) << error;
        uint32_t png_width = 0;
        uint32_t png_height = 0;
        ASSERT_TRUE(png_size(name, png_width, png_height)) << name;
        EXPECT_EQ(png_width, 1280u) << width;
        EXPECT_EQ(png_height, 960u) << width;
    }
}

TEST_F(WindowScreenTest, ClosingTheWindowAsksTheProgramToStopAndItOpensAgain) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(stop_requested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(eventually([] { return stop_requested(); }));
    // SIGINT is 2, so 130, as a shell reports after Ctrl+C.
    EXPECT_EQ(stop_status(), 128 + SIGINT);
    window.close();
    ASSERT_TRUE(open());
    EXPECT_TRUE(window.is_open());
}

TEST_F(WindowScreenTest, DoesNotOpenWhereNoDisplayIsNamed) {
    // SetUp named the dummy driver, which is enough to open, so it has to go too.
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(variable);
    std::string reason;
    EXPECT_FALSE(window.open(frame, reason));
    EXPECT_FALSE(window.is_open());
    EXPECT_EQ(reason, "no display is named (DISPLAY, WAYLAND_DISPLAY)");
}

}  // namespace
