#include "platform/screens/window_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screens/window_key_pump.h"
#include "png_size.h"
#include "scratch_directory.h"

namespace {

// The window's thread answers events in its own time; tests wait for what must come.
template <typename Done>
bool eventually(Done done) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

void press(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

class WindowScreenTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        pixels.assign(320 * 200, 0x336699);
        frame.width = 320;
        frame.height = 200;
        frame.scan_lines = 400;
        frame.pixels = pixels.data();
        keyboard_clear();
        keyboard_set_pump(nullptr);
    }

    std::vector<uint32_t> pixels;
    Frame frame;
    WindowScreen window;
};

TEST_F(WindowScreenTest, KeysGoToTheKeyboardBufferButNotTheWindowsOwn) {
    ASSERT_TRUE(window.open(frame));
    press(SDLK_y);
    press(SDLK_F11);
    press(SDLK_RETURN, KMOD_LALT);
    press(SDLK_LSHIFT, KMOD_LSHIFT);
    press(SDLK_n, KMOD_LSHIFT);
    std::vector<int> keys;
    ASSERT_TRUE(eventually([&] {
        pump_window_keys(window, nullptr, false);
        while (keyboard_key_waiting()) keys.push_back(keyboard_read_key());
        return keys.size() >= 2;
    }));
    EXPECT_EQ(keys, (std::vector<int>{'y', 'N'}));
    window.close();
    EXPECT_FALSE(window.is_open());
}

TEST_F(WindowScreenTest, WaitingForAKeyAlsoTakesTheTerminals) {
    ASSERT_TRUE(window.open(frame));
    static int terminal_calls = 0;
    terminal_calls = 0;
    const KeyboardPump terminal = [](bool wait) {
        EXPECT_FALSE(wait);  // the terminal is looked at, never waited on, while the window is open
        if (++terminal_calls == 3) keyboard_push('t');
        return true;
    };
    EXPECT_TRUE(pump_window_keys(window, terminal, true));
    EXPECT_EQ(keyboard_read_key(), 't');
}

TEST_F(WindowScreenTest, TheScreenshotKeyWritesAnAspectCorrectPng) {
    ScratchDirectory scratch;
    ASSERT_TRUE(window.open(frame));
    press(SDLK_F12);
    ASSERT_TRUE(eventually([&] { return !window.screenshots().empty(); }));
    const std::string name = window.screenshots()[0];
    EXPECT_EQ(name.rfind("vintrell-", 0), 0u) << name;
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(png_size(name, width, height)) << name;
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 960u);
    press(SDLK_F12);  // a second in the same second gets a name of its own
    ASSERT_TRUE(eventually([&] { return window.screenshots().size() == 2; }));
    EXPECT_NE(window.screenshots()[1], name);
    EXPECT_TRUE(std::filesystem::exists(window.screenshots()[1]));
    EXPECT_FALSE(keyboard_key_waiting());
}

TEST_F(WindowScreenTest, ClosingTheWindowIsReportedAndItOpensAgain) {
    ASSERT_TRUE(window.open(frame));
    EXPECT_FALSE(window.close_requested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(eventually([&] { return window.close_requested(); }));
    window.close();
    ASSERT_TRUE(window.open(frame));
    EXPECT_TRUE(window.is_open());
}

}  // namespace
