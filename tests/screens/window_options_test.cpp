// The window as vintrell's options start it, on an Xvfb of 1920 x 1080 with no window manager: its
// size (--scale), the picture at whole multiples only (--integer), fullscreen from the start
// (--fullscreen); and --terminal where a display would give the window.
#include <string>
#include <vector>

#include "driver/program_text.h"
#include "driver/terminal_session.h"
#include "screens/window_program.h"

namespace {
using namespace window_program;

using WindowOptions = WindowProgramTest;

TEST_F(WindowOptions, TheScaleChoosesTheSizeAsFarAsTheScreenHoldsIt) {
    const struct {
        std::vector<std::string> options;
        int width;
        int height;
    } cases[] = {
        {{}, 1280, 960},  // the largest that sits comfortably on the screen
        {{"--scale", "1"}, 320, 240},
        {{"--scale", "2"}, 640, 480},
        {{"--scale", "3"}, 960, 720},
        {{"--scale", "5"}, 1280, 960},  // 1600 x 1200: more than 1080 rows
        {{"--scale", "64"}, 1280, 960},
    };
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "no option" : c.options[1]);
        launch(c.options);
        // The warning, in a window of that size.
        const unsigned long window =
            window_that_shows(client, [&](int width, int height, const std::vector<uint32_t>& pixels) {
                return width == c.width && height == c.height &&
                       std::count(pixels.begin(), pixels.end(), light_red) > 50;
            });
        ASSERT_NE(window, 0u) << output();
        client.ask_to_close(window);
        EXPECT_EQ(ended(), 130) << output();
    }
}

// The window made 1000 x 700 by another client (no window manager keeps it from that). Where the
// quick show's closing picture fades in from white, the whole 4:3 picture is one bright colour:
// what is not black is the picture, and the rest the bars.
TEST_F(WindowOptions, IntegerKeepsThePictureAtWholeMultiplesWithBarsAround) {
    struct Place {
        int left;
        int top;
        int right;  // one past the picture
        int bottom;
    };
    const struct {
        std::vector<std::string> options;
        Place place;
    } cases[] = {
        {{}, {33, 0, 966, 700}},                // as large as the window holds: 933 x 700
        {{"--integer"}, {180, 110, 820, 590}},  // 640 x 480, twice 320 x 240
    };
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "without --integer" : "--integer");
        launch(c.options);
        const unsigned long window = window_showing(client, light_red);
        ASSERT_NE(window, 0u) << output();
        xdotool("windowsize " + std::to_string(window) + " 1000 700");
        type(window, "y");
        Place seen{};
        EXPECT_NE(window_that_shows(client, [&](int width, int height, const std::vector<uint32_t>& pixels) {
            const uint32_t middle = pixels[static_cast<size_t>(height / 2 * width + width / 2)];
            if (width != 1000 || height != 700 || (middle & 0xFF) < 0x80) {
                return false;
            }
            seen = {width, height, 0, 0};
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (pixels[static_cast<size_t>(y * width + x)] != 0) {
                        seen = {std::min(seen.left, x), std::min(seen.top, y), std::max(seen.right, x + 1),
                                std::max(seen.bottom, y + 1)};
                    }
                }
            }
            return seen.left == c.place.left && seen.top == c.place.top && seen.right == c.place.right &&
                   seen.bottom == c.place.bottom;
        }), 0u) << "picture from (" << seen.left << ", " << seen.top << ") to (" << seen.right << ", " << seen.bottom
            << ")\n"
            << output();
        client.ask_to_close(window);
        EXPECT_EQ(ended(), 130) << output();
    }
}

// No window manager carries fullscreen out, so what shows is the program's asking for it: as the
// window opens (SDL asks again for the window it makes anew as the renderer comes), and then F11
// asks to leave it (without the option, F11 asks to enter it).
TEST_F(WindowOptions, FullscreenIsAskedForFromTheStart) {
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    launch({"--fullscreen"});
    const unsigned long window = window_showing(client, light_red);
    ASSERT_NE(window, 0u) << output();
    std::vector<bool> requests;
    ASSERT_TRUE(within_patience([&] {
        for (bool request : client.fullscreen_requests()) requests.push_back(request);
        return !requests.empty();
    }));
    EXPECT_TRUE(requests.back());
    type(window, "F11");
    std::vector<bool> after_key;
    ASSERT_TRUE(within_patience([&] {
        for (bool request : client.fullscreen_requests()) after_key.push_back(request);
        return !after_key.empty();
    }));
    EXPECT_EQ(after_key, std::vector<bool>{false});
}

// With a display that would give the window, --terminal plays on the terminal: its picture screen
// entered for the show, and no window made.
TEST_F(WindowOptions, TerminalIsChosenOverTheDisplay) {
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    client.windows_made();
    SessionPlan plan{(directory / "vintrell").string(), {"vintrell", "--terminal", "--answer", "y"}, directory.string(),
                     "", 0, {}, {{"DISPLAY", server.display()}}};
    const SessionResult result = run_on_terminal(plan);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.output.starts_with(program_text::warning(true) + "y")) << result.output;
    EXPECT_NE(result.output.find(program_text::screen_entered), std::string::npos) << result.output;
    EXPECT_TRUE(result.output.ends_with(program_text::thanks(true) + program_text::reset)) << result.output;
    EXPECT_EQ(client.windows_made(), 0);
}

}  // namespace
