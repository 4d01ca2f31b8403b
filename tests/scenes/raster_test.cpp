// Raster waits and the direct CRTC writes: split line bits and start address, on the model's clock.
#include <gtest/gtest.h>

#include "platform/machine/vga_adapter.h"
#include "scenes/raster.h"
#include "vga/planar_fixture.h"
#include "vga/vga.h"

namespace {

constexpr int retrace_start_line = 412;

// Times are in ticks of the adapter model: line is one whole scan line, and active is the offset
// within a line at which its horizontal blanking starts.
class Raster : public ShowLayout {
protected:
    void SetUp() override {
        ShowLayout::SetUp();
        line = vga_adapter.line_ticks();
        // 80 of the 100 character clocks of a line are displayed.
        active = line * 80 / 100;
    }
    uint64_t line = 0;
    uint64_t active = 0;
};

// The compare value is twice the split line, spread over three registers: bits 0 to 7 in 0x18, bit
// 8 in bit 4 of 0x07, bit 9 in bit 6 of 0x09. For 300 it is 600 = 0x258, hence 0x58, 0x00 and
// 0x40.
struct Split {
    int16_t line;
    uint8_t line_compare, overflow_bit4, max_scan_bit6;
};

class SplitLine : public Raster, public ::testing::WithParamInterface<Split> {};

TEST_P(SplitLine, WritesTenBitsOfTwiceTheLineAndKeepsTheOtherBits) {
    const Split& s = GetParam();
    const uint64_t ticks = vga_adapter.now_ticks();
    set_split_line(s.line);
    EXPECT_EQ(vga_adapter.crtc(0x18), s.line_compare);
    // 0x1F and 0x41 are the values expected in these registers apart from the split bit, so the
    // call must change that one bit and keep the rest.
    EXPECT_EQ(vga_adapter.crtc(0x07), (0x1F & ~0x10) | s.overflow_bit4);
    EXPECT_EQ(vga_adapter.crtc(0x09), (0x41 & ~0x40) | s.max_scan_bit6);
    // Setting the line takes no model time: the call must not wait for a retrace.
    EXPECT_EQ(vga_adapter.now_ticks(), ticks);
}

// A line of -1 gives -2, whose low ten bits are 0x3FE, so both high bits are set.
INSTANTIATE_TEST_SUITE_P(Lines, SplitLine,
                         ::testing::Values(Split{200, 0x90, 0x10, 0x00},  // 400: never reached
                                           Split{0, 0x00, 0x00, 0x00}, Split{170, 0x54, 0x10, 0x00},
                                           Split{256, 0x00, 0x00, 0x40}, Split{300, 0x58, 0x00, 0x40},
                                           Split{384, 0x00, 0x10, 0x40}, Split{-1, 0xFE, 0x10, 0x40}));

TEST_F(Raster, StartAddressIsXPlus320YIn16BitsHighThenLow) {
    struct Case {
        int16_t x, y;
        uint16_t address;
    };
    const uint64_t ticks = vga_adapter.now_ticks();
    // The sum wraps at 65536: (0, 205) is 65600, which leaves 64.
    for (const Case c : {Case{5, 2, 645}, Case{0, 205, 64}, Case{-1, 0, 0xFFFF}, Case{100, 204, 0xFF64}}) {
        set_start_address(c.x, c.y);
        EXPECT_EQ(vga_adapter.crtc(0x0C), c.address >> 8);
        EXPECT_EQ(vga_adapter.crtc(0x0D), c.address & 0xFF);
    }
    EXPECT_EQ(vga_adapter.now_ticks(), ticks);
}

TEST_F(Raster, WaitVretraceReturnsAtRetraceStartAndWaitsOutOneInProgress) {
    wait_vretrace();
    EXPECT_EQ(vga_adapter.scan_line(), retrace_start_line);
    const uint64_t start = vga_adapter.now_ticks();
    // This call starts at the very line where a retrace begins, so it must let that one pass and
    // take the next, one full frame later.
    wait_vretrace();
    EXPECT_EQ(vga_adapter.scan_line(), retrace_start_line);
    EXPECT_EQ(vga_adapter.now_ticks() - start, 449 * line);
}

TEST_F(Raster, WaitHblankDuringVerticalBlankingReturnsAtTheEndOfTheFirstLine) {
    wait_vretrace();
    const uint64_t retrace = vga_adapter.now_ticks();
    wait_hblank();
    EXPECT_EQ(vga_adapter.scan_line(), 0);
    EXPECT_EQ(vga_adapter.now_ticks() - retrace, (449 - retrace_start_line) * line + active);
    // From there on, once per scan line.
    for (int n = 1; n <= 3; ++n) {
        wait_hblank();
        EXPECT_EQ(vga_adapter.scan_line(), n);
        EXPECT_EQ(vga_adapter.now_ticks() - retrace, (449 - retrace_start_line + n) * line + active);
    }
}

TEST_F(Raster, WaitAfterVretraceLeavesTheRetraceThenWaitsForABlank) {
    wait_vretrace();
    const uint64_t retrace = vga_adapter.now_ticks();
    wait_after_vretrace();
    EXPECT_EQ(vga_adapter.scan_line(), 0);
    EXPECT_EQ(vga_adapter.now_ticks() - retrace, (449 - retrace_start_line) * line + active);
}

TEST_F(Raster, WaitAfterVretraceInTheDisplayWaitsOnlyForABlankNearBy) {
    wait_vretrace();
    const uint64_t frame_start = vga_adapter.now_ticks() + (449 - retrace_start_line) * line;
    for (int n = 0; n <= 100; ++n) {
        wait_hblank();
    }
    ASSERT_EQ(vga_adapter.scan_line(), 100);
    wait_after_vretrace();
    // At the start of a horizontal blanking a line or two on, not a frame later at a retrace.
    const uint64_t since_frame = vga_adapter.now_ticks() - frame_start;
    EXPECT_EQ(since_frame % line, active);
    EXPECT_GT(vga_adapter.scan_line(), 100);
    EXPECT_LE(vga_adapter.scan_line(), 102);
    // Equal without a modulo, which shows that no further frame has gone by.
    EXPECT_EQ(static_cast<int>(since_frame / line), vga_adapter.scan_line());
}

}  // namespace
