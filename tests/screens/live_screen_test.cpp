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
    static inline bool text_first = false;  // the first one made wants text frames
    static inline int made = 0;
    bool refuses = false;
    bool text = false;
    bool open_now = false;
    int opened = 0;
    int shown = 0;
    int text_shown = 0;
    std::vector<int> keys;
    int keys_at_take = 0;  // the keys come at this call of take_keys(); 0: at the first
    int takes = 0;

    FakeScreen() : refuses(refuse_first && made == 0), text(text_first && made == 0) { ++made; }
    bool open(const Frame&, std::string& reason) override {
        if (refuses) reason = "not here";
        open_now = !refuses;
        opened += open_now;
        return open_now;
    }
    bool can_open(std::string& reason) const override {
        if (refuses) reason = "not here, ahead";
        return !refuses;
    }
    bool is_open() const override { return open_now; }
    void show(const Frame& frame) override {
        ++shown;
        text_shown += frame.text;
    }
    void close() override { open_now = false; }
    bool wants_text_frames() const override { return text; }
    bool has_own_keys() const override { return true; }
    std::vector<int> take_keys() override {
        return ++takes >= keys_at_take ? std::exchange(keys, {}) : std::vector<int>{};
    }
    std::vector<std::string> closing_notes() override { return {"note " + std::to_string(opened)}; }
};

// Frames delivered so far, as a frame sink that counts would see them: the beam's passes.
uint64_t frames_so_far() { return static_cast<uint64_t>(vga_adapter.now() * 70.0); }
constexpr double text_frames_per_second = 70.087;

std::unique_ptr<Screen> make_fake() { return std::make_unique<FakeScreen>(); }

class LiveScreenTest : public FreshHost {
protected:
    void SetUp() override {
        FreshHost::SetUp();
        FakeScreen::made = 0;
        FakeScreen::refuse_first = false;
        FakeScreen::text_first = false;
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

// A screen that shows text mode opens before the program runs and stays through every mode.
TEST_F(LiveScreenTest, AScreenThatShowsTextModeShowsTheWholeProgram) {
    FakeScreen::text_first = true;
    LiveScreenSink sink({{"text", make_fake}, {"graphics", make_fake}});
    sink.open_for_program();
    ASSERT_NE(sink.open_screen(), nullptr);
    FakeScreen* text = &screen(sink);
    EXPECT_TRUE(text->text);
    EXPECT_TRUE(sink.wants_text_frames());
    vga_adapter.set_sink(&sink);
    ASSERT_TRUE(run_until([&] { return text->text_shown > 0; }));
    set_mode(0x0013);
    ASSERT_TRUE(run_until([&] { return text->shown > text->text_shown; }));
    const int text_shown = text->text_shown;
    set_mode(0x0003);
    ASSERT_TRUE(run_until([&] { return text->text_shown > text_shown; }));
    EXPECT_EQ(&screen(sink), text);
    EXPECT_EQ(text->opened, 1);
    EXPECT_TRUE(sink.refusals().empty());
}

// When it refuses, the next screen opens with graphics, as ever.
TEST_F(LiveScreenTest, WhenTheTextScreenRefusesTheNextWaitsForGraphics) {
    FakeScreen::text_first = true;
    FakeScreen::refuse_first = true;
    LiveScreenSink sink({{"text", make_fake}, {"graphics", make_fake}});
    sink.open_for_program();
    EXPECT_EQ(sink.open_screen(), nullptr);
    EXPECT_FALSE(sink.wants_text_frames());
    EXPECT_EQ(sink.refusals(), std::vector<std::string>{"text: not here"});
    vga_adapter.set_sink(&sink);
    run_until([] { return false; });
    EXPECT_EQ(sink.open_screen(), nullptr);
    set_mode(0x0013);
    ASSERT_TRUE(run_until([&] { return sink.open_screen() != nullptr; }));
    EXPECT_FALSE(screen(sink).text);
    EXPECT_EQ(screen(sink).text_shown, 0);
}

// Whether a screen will show the program is known before it runs: the one screen chosen (an option)
// may have refused as it was tried with text mode, or know ahead that it cannot open.
TEST_F(LiveScreenTest, WhetherAScreenWillComeIsKnownBeforeTheProgramRuns) {
    const struct {
        const char* what;
        bool text_first;
        std::vector<ScreenChoice> choices;  // the first one refuses
        bool to_come;
        std::string refusal;
    } cases[] = {
        {"graphics alone", false, {{"graphics", make_fake}}, false, "graphics: not here, ahead"},
        {"text alone", true, {{"text", make_fake}}, false, "text: not here"},
        {"graphics, then another", false, {{"graphics", make_fake}, {"next", make_fake}}, true, ""},
        {"text, then another", true, {{"text", make_fake}, {"next", make_fake}}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen::made = 0;
        FakeScreen::refuse_first = true;
        FakeScreen::text_first = c.text_first;
        LiveScreenSink sink(c.choices);
        sink.open_for_program();
        std::string refusal;
        EXPECT_EQ(sink.screen_to_come(refusal), c.to_come);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(sink.refusals().size(), c.text_first ? 1u : 0u);  // only the text screen was tried
    }
    FakeScreen::made = 0;
    FakeScreen::refuse_first = false;
    FakeScreen::text_first = true;
    LiveScreenSink opened({{"text", make_fake}});
    opened.open_for_program();
    std::string refusal;
    EXPECT_TRUE(opened.screen_to_come(refusal));
}

TEST_F(LiveScreenTest, WaitingForAKeyTakesTheScreensAndTheTerminalsAndEndsAtAStopRequest) {
    FakeScreen fake;
    fake.keys = {'a', 'b'};
    static int terminal_calls = 0;
    terminal_calls = 0;
    const ReadyKeys terminal = [](bool program_waits) {
        EXPECT_TRUE(program_waits);
        if (++terminal_calls == 3) keyboard_push('t');
        return true;
    };
    EXPECT_TRUE(pump_screen_keys(fake, terminal, true));
    EXPECT_EQ(keyboard_read_key(), 'a');
    EXPECT_EQ(keyboard_read_key(), 'b');
    EXPECT_TRUE(pump_screen_keys(fake, terminal, true));
    EXPECT_EQ(keyboard_read_key(), 't');
    // Input that has ended (standard input at its end) gives nothing, and the screen still can.
    fake.keys = {'s'};
    fake.keys_at_take = fake.takes + 4;
    EXPECT_TRUE(pump_screen_keys(fake, [](bool) { return false; }, true));
    EXPECT_EQ(keyboard_read_key(), 's');
    stop_request(SIGINT);
    EXPECT_TRUE(pump_screen_keys(fake, [](bool) { return true; }, true));  // returns, keyless
    EXPECT_FALSE(keyboard_key_waiting());
}

// While the program waits for a key on a screen that shows every frame, the beam runs on: a frame
// between each look at the keys, delivered and paced like any other.
TEST_F(LiveScreenTest, WaitingForAKeyRunsTheMachineFrameByFrame) {
    FakeScreen::text_first = true;
    LiveScreenSink sink({{"text", make_fake}});
    sink.open_for_program();
    vga_adapter.set_sink(&sink);
    FakeScreen& text = screen(sink);
    text.keys = {'k'};
    text.keys_at_take = 5;
    const double before = vga_adapter.now();
    EXPECT_TRUE(pump_screen_keys(text, [](bool) { return false; }, true));
    EXPECT_EQ(keyboard_read_key(), 'k');
    EXPECT_NEAR((vga_adapter.now() - before) * text_frames_per_second, 4.0, 1.0);
    EXPECT_GT(text.text_shown, 0);
}

}  // namespace
