// The raster clock: frame geometry from the registers, the status bits, and time.
#include <cmath>

#include "adapter_test_support.h"

namespace adapter_test {
namespace {

using AdapterRaster = AdapterTest;

// Checks the emulated raster against exact tick counts. The tests move the beam by polling the
// status port or by advancing time, then compare the scan line and clock with what the CRTC
// registers imply, and the recording sink shows which frames were announced and delivered. A wait
// first leaves the state it is looking for, so two waits in a row measure a full period. The clock
// starts at an arbitrary point of a frame, and the tests therefore line up with a wait before they
// measure.
struct ModeTiming {
    int mode;
    int width;            // pixels per row
    int rows;             // pixel rows of the picture
    // Blanking included. The CRTC holds the total less 2: 0x1BF + 2 = 449 and 0x20D + 2 = 527.
    int total_lines;
    // The scan line on which the retrace bit rises: 0x19C = 412 or 0x1EA = 490, with bit 8 taken
    // from the Overflow register.
    int retrace_first;
    double refresh_hertz;
};

class AdapterModeTiming : public AdapterTest, public ::testing::WithParamInterface<ModeTiming> {};

TEST_P(AdapterModeTiming, GeometryAndRefreshComeFromTheRegisters) {
    const ModeTiming& expected = GetParam();
    set_up_mode(expected.mode, static_cast<uint16_t>(expected.width));
    wait_retrace_start();
    const uint64_t start = vga_adapter.now_ticks();
    EXPECT_EQ(vga_adapter.scan_line(), expected.retrace_first);
    EXPECT_EQ(vga_adapter.total_lines(), expected.total_lines);
    // One whole frame after the first wait, so the difference in ticks is the frame's period.
    wait_retrace_start();
    EXPECT_EQ(vga_adapter.scan_line(), expected.retrace_first);
    const double hertz = static_cast<double>(VgaAdapter::ticks_per_second) /
                         static_cast<double>(vga_adapter.now_ticks() - start);
    EXPECT_NEAR(hertz, expected.refresh_hertz, 0.0005);

    wait_frame_start();
    wait_frame_start();
    // The frame under way at the mode set is not delivered. The second retrace wait ran into frame
    // 0, and the two waits above finish frames 0 and 1.
    ASSERT_EQ(sink.frames.size(), 2u);
    const RecordedFrame& frame = sink.frames.back();
    EXPECT_EQ(frame.width, expected.width);
    EXPECT_EQ(frame.height, expected.rows);
    // Scan lines count each doubled row twice, so 200 and 400 rows both give 400.
    EXPECT_EQ(frame.scan_lines, expected.total_lines > 500 ? 480 : 400);
}

// In the mode number, bit 0 selects single scan, bit 1 the 360-pixel width, and 4 and up the
// 480-line timing.
INSTANTIATE_TEST_SUITE_P(LibraryModes, AdapterModeTiming,
                         ::testing::Values(ModeTiming{0, 320, 200, 449, 412, 70.086},
                                           ModeTiming{1, 320, 400, 449, 412, 70.086},
                                           ModeTiming{2, 360, 200, 449, 412, 70.399},
                                           ModeTiming{3, 360, 400, 449, 412, 70.399},
                                           ModeTiming{4, 320, 240, 527, 490, 59.713},
                                           ModeTiming{5, 320, 480, 527, 490, 59.713},
                                           ModeTiming{6, 360, 240, 527, 490, 59.980},
                                           ModeTiming{7, 360, 480, 527, 490, 59.980}));

// Reads the status port once per change and lists (scan line, bits) until the given count.
static std::vector<std::pair<int, int>> status_changes(int count) {
    std::vector<std::pair<int, int>> changes;
    for (int i = 0; i < count; ++i) {
        // The read itself moves the beam on, so the scan line has to be taken after it to belong
        // to these bits.
        const int bits = inb(0x3DA);
        // Keeps bit 0, display inactive, and bit 3, vertical retrace.
        changes.push_back({vga_adapter.scan_line(), bits & 0x09});
    }
    return changes;
}

TEST_F(AdapterRaster, RetraceBitCoversLinesFourTwelveAndThirteenOnly) {
    set_up_show_mode();
    wait_retrace_start();
    const uint64_t retrace_start = vga_adapter.now_ticks();
    while (inb(0x3DA) & 0x08) {}
    EXPECT_EQ(vga_adapter.scan_line(), 414);
    EXPECT_EQ(vga_adapter.now_ticks() - retrace_start, 2 * vga_adapter.line_ticks());
}

TEST_F(AdapterRaster, BitZeroIsSetOutsideTheActiveDisplayHorizontallyAndVertically) {
    set_up_show_mode();
    wait_end_of_line(398);
    const auto changes = status_changes(6);
    // From line 398's hblank: 399's display, its hblank, vertical blanking until the retrace at 412,
    // its end at 414, then line 0's display and hblank.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{399, 0}, {399, 1}, {412, 9}, {414, 1}, {0, 0}, {0, 1}}));
}

TEST_F(AdapterRaster, ActivePartOfALineIsEightyOfItsHundredCharacterClocks) {
    set_up_show_mode();
    wait_end_of_line(10);
    const uint64_t hblank = vga_adapter.now_ticks();
    while (inb(0x3DA) & 0x01) {}
    const uint64_t next_line = vga_adapter.now_ticks();
    while (!(inb(0x3DA) & 0x01)) {}
    EXPECT_EQ(vga_adapter.scan_line(), 11);
    // 100 character clocks of 8 dots, at 28'322 ticks a dot: 640 dots are displayed and 160 are
    // not.
    EXPECT_EQ(vga_adapter.line_ticks(), 800u * 28'322u);
    EXPECT_EQ(next_line - hblank, 160u * 28'322u);
    EXPECT_EQ(vga_adapter.now_ticks() - next_line, 640u * 28'322u);
}

TEST_F(AdapterRaster, HblankWaitDuringVerticalBlankingEndsWithTheFirstDisplayedLine) {
    set_up_show_mode();
    wait_retrace_start();
    const uint64_t retrace = vga_adapter.now_ticks();
    wait_hblank_start();
    EXPECT_EQ(vga_adapter.scan_line(), 0);
    EXPECT_EQ(vga_adapter.now_ticks() - retrace, (449 - 412) * vga_adapter.line_ticks() + 640u * 28'322u);
}

TEST_F(AdapterRaster, RetraceWaitInsideARetraceLastsUntilTheNextOne) {
    set_up_show_mode();
    wait_retrace_start();
    const uint64_t first = vga_adapter.now_ticks();
    wait_retrace_start();
    EXPECT_EQ(vga_adapter.now_ticks() - first, 449 * vga_adapter.line_ticks());
}

TEST_F(AdapterRaster, TextModeRunsAtSeventyHertzWithNineDotCharacters) {
    wait_retrace_start();
    const uint64_t start = vga_adapter.now_ticks();
    wait_retrace_start();
    // 100 characters of 9 dots. This mode's faster dot clock has fewer ticks per dot, 25'175,
    // which lets both clocks be counted in whole ticks.
    EXPECT_EQ(vga_adapter.line_ticks(), 900u * 25'175u);
    EXPECT_NEAR(static_cast<double>(VgaAdapter::ticks_per_second) / (vga_adapter.now_ticks() - start), 70.087, 0.001);
    EXPECT_TRUE(sink.frames.empty());
}

TEST_F(AdapterRaster, SleepingScansFramesOnAtTheRefreshRate) {
    set_up_show_mode();
    sink.keep_pictures = false;
    wait_first_frame();
    const double start = vga_adapter.now();
    vga_adapter.advance_seconds(2);
    EXPECT_DOUBLE_EQ(vga_adapter.now() - start, 2.0);
    ASSERT_EQ(sink.frames.size(), 140u);  // 140.17 frame periods, the last one not yet displayed
    for (size_t i = 0; i < sink.frames.size(); ++i) {
        EXPECT_EQ(sink.frames[i].index, i);
        EXPECT_NEAR(sink.frames[i].time - sink.frames[0].time, i / 70.086, 1e-5);
    }
    EXPECT_FALSE(sink.frames[0].unchanged);
    // Nothing is written between the frames, so the second repeats the first.
    EXPECT_TRUE(sink.frames[1].unchanged);
}

TEST_F(AdapterRaster, FrameZeroIsTheFirstToBeginAfterTheModeSetAndIsAnnouncedFirst) {
    sink.keep_pictures = false;
    vga_adapter.advance_seconds(1);  // text mode: no frames
    EXPECT_TRUE(sink.begins.empty());
    set_up_show_mode();
    const double set_up = vga_adapter.now();
    wait_first_frame();
    ASSERT_EQ(sink.begins.size(), 1u);
    EXPECT_EQ(sink.begins[0].index, 0u);
    EXPECT_GT(sink.begins[0].time, set_up);
    // The next frame start is at most one period away, about 14.27 ms, just under 1/70 s.
    EXPECT_LT(sink.begins[0].time - set_up, 1 / 70.0);
    // A frame is announced as it begins but delivered only once it has been scanned, which the
    // next wait brings about.
    EXPECT_TRUE(sink.frames.empty());
    wait_frame_start();
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].index, 0u);
    EXPECT_DOUBLE_EQ(sink.frames[0].time, sink.begins[0].time);
}

TEST_F(AdapterRaster, TextModeDropsTheFrameInProgressAndTurnsTheDisplayOff) {
    set_up_show_mode();
    wait_first_frame();
    // Stops inside frame 0, so that the mode set below finds a frame begun but not delivered.
    wait_end_of_line(100);
    BiosRegisters regs;
    regs.ax = 0x0003;
    bios_video(regs);
    EXPECT_EQ(sink.display_offs, 1);
    vga_adapter.advance_seconds(1);
    EXPECT_TRUE(sink.frames.empty());
    EXPECT_FALSE(vga_adapter.graphics_mode());
}

}  // namespace
}  // namespace adapter_test
