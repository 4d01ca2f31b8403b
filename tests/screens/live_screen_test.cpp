#include "platform/screens/live_screen_sink.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/host/stop_request.h"
#include "platform/machine/bios.h"
#include "platform/machine/ports.h"
#include "platform/machine/vga_adapter.h"
#include "platform/machine/video_memory.h"
#include "platform/screens/screen_key_pump.h"
#include "support/fresh_host.h"
#include "support/process_exit_status.h"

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

// A screen that opens or refuses as told and counts what it is given.
struct FakeScreen : Screen {
    static inline bool refuse_first = false;
    static inline int made = 0;
    bool refuses = false;
    bool open_now = false;
    int opened = 0;
    int shown = 0;
    std::vector<int> keys;

    FakeScreen() : refuses(refuse_first && made == 0) { ++made; }
    bool open(const Frame&, std::string& reason) override {
        if (refuses) reason = "not here";
        open_now = !refuses;
        opened += open_now;
        return open_now;
    }
    bool is_open() const override { return open_now; }
    void show(const Frame&) override { ++shown; }
    void close() override { open_now = false; }
    bool has_own_keys() const override { return true; }
    std::vector<int> take_keys() override { return std::exchange(keys, {}); }
    std::vector<std::string> closing_notes() override { return {"note " + std::to_string(opened)}; }
};

// Frames delivered so far, as a frame sink that counts would see them: the beam's passes.
uint64_t frames_so_far() { return static_cast<uint64_t>(vga_adapter.now() * 70.0); }

std::unique_ptr<Screen> make_fake() { return std::make_unique<FakeScreen>(); }

class LiveScreenTest : public FreshHost {
protected:
    void SetUp() override {
        FreshHost::SetUp();
        FakeScreen::made = 0;
        FakeScreen::refuse_first = false;
    }
    FakeScreen& screen(LiveScreenSink& sink) { return *static_cast<FakeScreen*>(sink.open_screen()); }
};

TEST_F(LiveScreenTest, TheFirstScreenThatOpensShowsTheShowAndTextModeClosesIt) {
    FakeScreen::refuse_first = true;
    LiveScreenSink sink({{"first", make_fake}, {"second", make_fake}, {"third", make_fake}});
    vga_adapter.set_sink(&sink);
    run_until([] { return false; });  // text mode: nothing opens
    EXPECT_EQ(sink.open_screen(), nullptr);
    set_mode(0x0013);
    ASSERT_TRUE(run_until([&] { return sink.open_screen() != nullptr; }));
    EXPECT_EQ(sink.refusals(), std::vector<std::string>{"first: not here"});
    FakeScreen* second = &screen(sink);
    const uint64_t first_frames = frames_so_far();
    run_until([&] { return frames_so_far() >= first_frames + 2; });
    EXPECT_EQ(second->shown, 1);  // the first frame; the unchanged ones after it are not handed over
    vmem_write(0, 0x0F);
    ASSERT_TRUE(run_until([&] { return second->shown == 2; }));
    set_mode(0x0003);
    EXPECT_EQ(sink.open_screen(), nullptr);
    set_mode(0x0013);
    ASSERT_TRUE(run_until([&] { return sink.open_screen() != nullptr; }));
    EXPECT_EQ(&screen(sink), second);  // the same screen again; the refused one is not asked twice
    EXPECT_EQ(second->opened, 2);
    EXPECT_EQ(sink.refusals().size(), 1u);
    EXPECT_EQ(sink.closing_notes(), (std::vector<std::string>{"note 0", "note 2", "note 0"}));
}

// A stop request, from any thread or a signal, ends the program at the next frame, in graphics and
// in text mode alike, with the status a shell gives the signal.
TEST_F(LiveScreenTest, AStopRequestEndsTheProgramAsTheNextFrameBegins) {
    LiveScreenSink sink({{"fake", make_fake}});
    vga_adapter.set_sink(&sink);
    for (uint16_t mode : {0x0013, 0x0003}) {
        set_mode(mode);
        run_until([] { return false; });
        stop_request(SIGTERM);
        EXPECT_EQ(process_exit_status([] { run_until([] { return false; }); }), 128 + SIGTERM) << mode;
        stop_request_clear();
    }
}

TEST_F(LiveScreenTest, WaitingForAKeyTakesTheScreensAndTheTerminalsAndEndsAtAStopRequest) {
    FakeScreen fake;
    fake.keys = {'a', 'b'};
    static int terminal_calls = 0;
    terminal_calls = 0;
    const KeyboardPump terminal = [](bool wait) {
        EXPECT_FALSE(wait);  // the terminal is looked at, never waited on, while the screen has keys
        if (++terminal_calls == 3) keyboard_push('t');
        return true;
    };
    EXPECT_TRUE(pump_screen_keys(fake, terminal, true));
    EXPECT_EQ(keyboard_read_key(), 'a');
    EXPECT_EQ(keyboard_read_key(), 'b');
    EXPECT_TRUE(pump_screen_keys(fake, terminal, true));
    EXPECT_EQ(keyboard_read_key(), 't');
    stop_request(SIGINT);
    EXPECT_TRUE(pump_screen_keys(fake, [](bool) { return true; }, true));  // returns, keyless
    EXPECT_FALSE(keyboard_key_waiting());
}

}  // namespace
