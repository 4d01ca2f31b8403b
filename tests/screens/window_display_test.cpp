// The window against real and missing window systems: it opens only where it can be seen, keeps
// the libraries' messages out of the terminal, and a window or display lost under the show is a
// stop like any other. The X11 cases run on an Xvfb of their own.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/stop_request.h"
#include "platform/screens/window_screen.h"
#include "screens/window_events.h"
#include "screens/x11_client.h"
#include "screens/xvfb_server.h"
#include "support/fresh_host.h"
#include "support/saved_environment.h"
#include "support/scratch_directory.h"

namespace {

// What the process writes to standard error while one lives.
class CapturedStandardError {
public:
    CapturedStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~CapturedStandardError() {
        restore();
        std::filesystem::remove(path_);
    }
    std::string text() {
        restore();
        std::ifstream file(path_);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    std::string path_ = (std::filesystem::temp_directory_path() / ("vintrell-stderr-" + std::to_string(getpid()))).string();
    int saved_ = -1;
};

// A display number with no X server behind it.
std::string unserved_display() {
    for (int number = 64;; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!std::filesystem::exists(socket) && !std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            return ":" + std::to_string(number);
        }
    }
}

// A window of the test's own, with no display named; the variables are put back after.
class WindowDisplayTest : public FreshHost {
protected:
    void SetUp() override {
        FreshHost::SetUp();
        for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "VINTRELL_SDL_MESSAGES"}) {
            unsetenv(variable);
        }
        // The left half one colour and the right half another, to see where the picture lands.
        pixels.resize(320 * 200);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 320 < 160 ? left_colour : right_colour;
        frame.width = 320;
        frame.height = 200;
        frame.scan_lines = 400;
        frame.pixels = pixels.data();
    }

    static constexpr uint32_t left_colour = 0x336699;
    static constexpr uint32_t right_colour = 0xCC9933;
    SavedEnvironment variables{{"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "VINTRELL_SDL_MESSAGES", "XDG_RUNTIME_DIR"}};
    std::vector<uint32_t> pixels;
    Frame frame;
    WindowScreen window;
};

struct UnansweredDisplay {
    const char* name;
    bool x11;
    bool wayland;
    bool driver_choice_empty;  // SDL_VIDEODRIVER set, to nothing: no choice made
    bool messages_wanted;
    const char* reason;  // after "the display cannot be reached (", with the X display for %s
    const char* message;  // what standard error must hold, or null for nothing at all
};

class RefusedDisplayTest : public WindowDisplayTest, public testing::WithParamInterface<UnansweredDisplay> {};

// Where no window system answers, SDL would fall back to a driver that draws nowhere; the window
// refuses instead, so the show goes on in the terminal. With XDG_RUNTIME_DIR unset, Wayland's
// library complains on standard error as it fails.
TEST_P(RefusedDisplayTest, RefusesPlainlyAndKeepsTheLibrariesQuiet) {
    const UnansweredDisplay& plan = GetParam();
    const std::string x11_display = unserved_display();
    if (plan.x11) setenv("DISPLAY", x11_display.c_str(), 1);
    if (plan.wayland) setenv("WAYLAND_DISPLAY", "vintrell-nowhere", 1);
    if (plan.driver_choice_empty) setenv("SDL_VIDEODRIVER", "", 1);
    if (plan.messages_wanted) setenv("VINTRELL_SDL_MESSAGES", "1", 1);
    unsetenv("XDG_RUNTIME_DIR");
    std::string reason;
    CapturedStandardError error;
    EXPECT_FALSE(window.open(frame, reason));
    const std::string written = error.text();
    EXPECT_FALSE(window.is_open());
    char expected[160];
    std::snprintf(expected, sizeof expected, plan.reason, x11_display.c_str());
    EXPECT_EQ(reason, std::string("the display cannot be reached (") + expected + ")");
    if (plan.message == nullptr) {
        EXPECT_EQ(written, "");
    } else {
        EXPECT_NE(written.find(plan.message), std::string::npos) << written;
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, RefusedDisplayTest,
    testing::Values(UnansweredDisplay{"X11", true, false, false, false, "DISPLAY=%s", nullptr},
                    UnansweredDisplay{"Wayland", false, true, false, false, "WAYLAND_DISPLAY=vintrell-nowhere", nullptr},
                    UnansweredDisplay{"Both", true, true, false, false, "DISPLAY=%s, WAYLAND_DISPLAY=vintrell-nowhere",
                                      nullptr},
                    UnansweredDisplay{"X11WithAnEmptyDriverChoice", true, false, true, false, "DISPLAY=%s", nullptr},
                    UnansweredDisplay{"WaylandAskedToTalk", false, true, false, true, "WAYLAND_DISPLAY=vintrell-nowhere",
                                      "XDG_RUNTIME_DIR"}),
    [](const testing::TestParamInfo<UnansweredDisplay>& info) { return std::string(info.param.name); });

// SDL keeps storage for each thread that calls it; the window's thread is not one of SDL's own,
// so it must hand it back as it ends, opened or refused.
TEST_F(WindowDisplayTest, ItsThreadLeavesNoneOfSdlsStorageBehind) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        std::string reason;
        window.open(frame, reason);  // the first one makes what SDL keeps for good (its hints)
        window.close();
        const int allocations = SDL_GetNumAllocations();
        const bool opened = window.open(frame, reason);
        window.close();
        EXPECT_EQ(opened, std::string(driver) == "dummy") << reason;
        EXPECT_EQ(SDL_GetNumAllocations(), allocations) << driver;
    }
}

class WindowOnXvfbTest : public WindowDisplayTest {
protected:
    void SetUp() override {
        if (XvfbServer::program().empty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        WindowDisplayTest::SetUp();
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        setenv("DISPLAY", server.display().c_str(), 1);
    }
    void TearDown() override {
        window.close();  // while its display is still there
        WindowDisplayTest::TearDown();
    }

    bool open() {
        std::string reason;
        const bool opened = window.open(frame, reason);
        EXPECT_TRUE(opened) << reason;
        return opened;
    }

    // The picture fills the window whole: its own colours at both edges, none cut off or boxed.
    void expect_whole_picture(X11Client& client, unsigned long shown, uint32_t left_expected = left_colour,
                              uint32_t right_expected = right_colour) {
        int width = 0;
        int height = 0;
        uint32_t left = 0;
        uint32_t right = 0;
        EXPECT_TRUE(eventually([&] {
            return client.look(shown, width, height, left, right) && left == left_expected && right == right_expected;
        })) << width << " x " << height << std::hex << ", left 0x" << left << ", right 0x" << right;
    }

    XvfbServer server;
};

TEST_F(WindowOnXvfbTest, OpensARealWindowThatShowsThePicture) {
    ASSERT_TRUE(open());
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    unsigned long shown = 0;
    ASSERT_TRUE(eventually([&] { return (shown = client.show_window()) != 0; }));
    expect_whole_picture(client, shown);
}

// Xvfb offers no way to draw on a graphics processor: the picture goes straight to the window
// without any OpenGL library ever loaded (a software rasteriser built to be thrown away would
// cost most of the start and half the memory). In a process of its own, where no earlier test
// can have loaded one.
TEST_F(WindowOnXvfbTest, WithoutAGraphicsProcessorNoOpenGlIsLoaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60);
            std::string reason;
            bool shown_well = window.open(frame, reason);
            X11Client client(server.display());
            unsigned long shown = 0;
            shown_well = shown_well && client.connected() && eventually([&] { return (shown = client.show_window()) != 0; });
            int width = 0;
            int height = 0;
            uint32_t left = 0;
            uint32_t right = 0;
            shown_well = shown_well && eventually([&] {
                return client.look(shown, width, height, left, right) && left == left_colour && right == right_colour;
            });
            std::ifstream maps("/proc/self/maps");
            std::string line;
            std::string loaded;
            while (std::getline(maps, line)) {
                for (const char* opengl : {"/libGL", "/libEGL", "_dri.so", "/libLLVM"}) {
                    if (line.find(opengl) != std::string::npos && loaded.empty()) loaded = line.substr(line.rfind('/') + 1);
                }
            }
            window.close();
            std::fprintf(stderr, "%s\n", !shown_well ? "no picture" : loaded.empty() ? "no OpenGL" : loaded.c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^no OpenGL\n$");
}

// Without a window manager nothing carries a fullscreen request out: the window keeps its size,
// and the picture must be drawn for that size, not for the screen's, on the way in and out. Each
// way, once the request is out, a new picture (its halves swapped) is drawn as things now are.
TEST_F(WindowOnXvfbTest, FullscreenThatNothingCarriesOutLeavesThePictureWhole) {
    ASSERT_TRUE(open());
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    unsigned long shown = 0;
    ASSERT_TRUE(eventually([&] { return (shown = client.show_window()) != 0; }));
    expect_whole_picture(client, shown);
    std::vector<uint32_t> swapped(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) swapped[i] = pixels[i] == left_colour ? right_colour : left_colour;
    for (const bool entering : {true, false}) {
        press(SDLK_F11);
        std::vector<bool> requests;
        ASSERT_TRUE(eventually([&] {
            for (bool request : client.fullscreen_requests()) requests.push_back(request);
            return !requests.empty();
        }));
        EXPECT_EQ(requests, std::vector<bool>{entering});
        frame.pixels = entering ? swapped.data() : pixels.data();
        window.show(frame);
        expect_whole_picture(client, shown, entering ? right_colour : left_colour,
                             entering ? left_colour : right_colour);
    }
}

// Another client destroys the window (xdotool windowclose does, where no window manager is
// there to ask the program): Xlib's own handler would end the process from the window's thread,
// after its message on the terminal.
TEST_F(WindowOnXvfbTest, AWindowDestroyedUnderTheShowAsksItToStop) {
    ScratchDirectory scratch;
    CapturedStandardError error;
    ASSERT_TRUE(open());
    X11Client client(server.display());
    ASSERT_TRUE(client.connected());
    unsigned long shown = 0;
    ASSERT_TRUE(eventually([&] { return (shown = client.show_window()) != 0; }));
    press(SDLK_F12);
    ASSERT_TRUE(eventually([&] { return !window.screenshots().empty(); }));
    client.destroy(shown);
    ASSERT_TRUE(eventually([] { return stop_requested(); }));
    EXPECT_EQ(stop_status(), 128 + SIGINT);
    window.close();
    EXPECT_FALSE(window.is_open());
    EXPECT_EQ(window.closing_notes(), std::vector<std::string>{"Screenshot: " + window.screenshots()[0]});
    EXPECT_EQ(error.text(), "");
    ASSERT_TRUE(open());  // the display is still there
}

// The X server goes away during the show. Xlib's own handler would end the process; and with the
// display dead, closing SDL's video would wait for ever. The window must close all the same and
// the process end as usual (its libraries' clean-up at exit included), so this runs in a process
// of its own: SDL's video cannot start again in it.
TEST_F(WindowOnXvfbTest, LosingTheDisplayAsksTheShowToStopAndTheProcessStillEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60);  // a process that cannot end fails the test instead of holding it
            ScratchDirectory scratch;
            std::string reason;
            bool ended_well = window.open(frame, reason);
            press(SDLK_F12);
            ended_well = ended_well && eventually([&] { return !window.screenshots().empty(); });
            server.crash();
            ended_well = ended_well && eventually([] { return stop_requested(); }) && stop_status() == 128 + SIGINT;
            window.close();
            ended_well = ended_well && !window.is_open() && window.closing_notes().size() == 1;
            ended_well = ended_well && !window.open(frame, reason);
            std::fprintf(stderr, "%s\n", ended_well ? "ended well" : reason.c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^ended well\n$");  // and not a word from the libraries
}

}  // namespace
