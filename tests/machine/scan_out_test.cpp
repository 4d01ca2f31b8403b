// Scan-out: what each scan line of a frame shows, from the registers in force as the beam passes it.
#include "adapter_test_support.h"

namespace adapter_test {
namespace {

// The term from the high byte keeps blocks of 256 addresses apart: 256 * 7 is a multiple of 256,
// so without it address 256 would hold the same value as address 0. With it they hold 13 and 0 in
// plane 0.
uint8_t pattern(uint16_t address, int plane) {
    return static_cast<uint8_t>(address * 7 + plane * 61 + (address >> 8) * 13);
}

// Widens each 6-bit DAC level to 8 bits by repeating its top two bits at the bottom, so 63 becomes
// 255 and 32 becomes 0x82; the first level ends up in the highest byte. The pel mask is not
// applied here, so a test that sets one passes the masked value.
uint32_t rgb(uint8_t value) {
    const uint8_t* levels = vga_adapter.dac_entry(value);
    uint32_t colour = 0;
    for (int i = 0; i < 3; ++i) colour = colour << 8 | static_cast<uint32_t>((levels[i] << 2) | (levels[i] >> 4));
    return colour;
}

// Fills the planes one at a time through the map mask, which is left selecting plane 3 alone.
// Tests that then write all four planes at once first output 0x0F02. The fill comes before the
// first frame, so the pattern is there when drawing starts.
class ScanOut : public AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        set_up_show_mode();
        for (int k = 0; k < 4; ++k) {
            outw(0x3C4, static_cast<uint16_t>((1 << k) << 8 | 0x02));
            for (int a = 0; a < 65536; ++a) vmem_write(static_cast<uint16_t>(a), pattern(static_cast<uint16_t>(a), k));
        }
        wait_first_frame();
    }

    // The frame in progress, once the beam has finished it.
    const RecordedFrame& finish_frame() {
        // Call it with the beam inside a frame's display: running on to the next frame's start
        // then delivers exactly one frame, and successive calls give successive frames. Called in
        // the retrace, it would deliver none and fail the check. The result refers to the sink's
        // newest entry, so read or copy it before finishing another frame.
        const size_t delivered = sink.frames.size();
        wait_frame_start();
        EXPECT_EQ(sink.frames.size(), delivered + 1);
        return sink.frames.back();
    }

    // Computed from the pattern formula, not from memory, so it holds only while the pattern is
    // unwritten. The pan is in whole pixels: with 1 the line starts at plane 1 of its address and
    // ends at plane 0 of the address 80 further on. The cast wraps addresses at 65536.
    static std::vector<uint32_t> expected_line(uint16_t address, int pan, int width = 320) {
        std::vector<uint32_t> line;
        for (int x = pan; x < pan + width; ++x)
            line.push_back(rgb(pattern(static_cast<uint16_t>(address + x / 4), x & 3)));
        return line;
    }

    // What the planes hold now, as a line from an address shows it.
    static std::vector<uint32_t> line_in_planes(uint16_t address, int pan) {
        // For lines where a test has written over the pattern, which the formula no longer
        // describes.
        std::vector<uint32_t> line;
        for (int x = pan; x < pan + 320; ++x)
            line.push_back(rgb(vga_adapter.plane(x & 3)[static_cast<uint16_t>(address + x / 4)]));
        return line;
    }

    // Needs a sink that keeps scan lines; the frame's lines lie one after another, each as long as
    // the frame is wide.
    static std::vector<uint32_t> shown_line(const RecordedFrame& frame, int line) {
        const auto begin = frame.lines.begin() + static_cast<ptrdiff_t>(line) * frame.width;
        return std::vector<uint32_t>(begin, begin + frame.width);
    }

    // Every scan line shows pixel row line / 2 of a picture starting at start, pitch 160 bytes.
    static void expect_window(const RecordedFrame& frame, uint16_t start, int pan) {
        for (int line = 0; line < 400; line += 37)
            EXPECT_EQ(shown_line(frame, line), expected_line(static_cast<uint16_t>(start + line / 2 * 160), pan))
                << "scan line " << line;
    }

    // The address goes out in two writes, 32040 (0x7D28) as 0x28 and then 0x7D. Both must be done
    // before the retrace start that latches them, or a frame could start at a mixture of old and
    // new.
    static void set_start(uint16_t start) {
        write_crtc(0x0D, static_cast<uint8_t>(start & 0xFF));
        write_crtc(0x0C, static_cast<uint8_t>(start >> 8));
    }

    // 0x33 is index 0x13 with bit 5 kept set; with that bit clear the screen goes blank. The port
    // takes index and value in turn, so it must be expecting an index when this is called.
    static void set_panning(uint8_t value) {
        outb(0x3C0, 0x33);
        outb(0x3C0, value);
    }

    // The split setter's register sequence, with a scan-line value.
    static void set_line_compare(int value) {
        // The ten bits are spread over three registers: bit 9 in register 0x09, bit 8 in 0x07, the
        // rest in 0x18. For 340 (0x154) that is 0, 1 and 0x54. The first two registers hold other
        // settings as well, hence the read and the masking.
        write_crtc(0x09, static_cast<uint8_t>((read_crtc(0x09) & ~0x40) | ((value & 0x200) ? 0x40 : 0)));
        write_crtc(0x07, static_cast<uint8_t>((read_crtc(0x07) & ~0x10) | ((value & 0x100) ? 0x10 : 0)));
        write_crtc(0x18, static_cast<uint8_t>(value & 0xFF));
    }
};

TEST_F(ScanOut, StartAddressTakesEffectFromTheFrameAfterTheNextRetraceStart) {
    wait_end_of_line(100);
    set_start(40);
    expect_window(finish_frame(), 0, 0);
    expect_window(finish_frame(), 40, 0);

    // The beam is now just past the latch, so the new address waits a whole frame: the next one
    // still starts at 40 and only the one after it at 32040.
    wait_retrace_start();  // too late for this retrace's latch
    set_start(32040);
    wait_frame_start();
    expect_window(finish_frame(), 40, 0);
    expect_window(finish_frame(), 32040, 0);
}

// Unlike the start address, panning written during the retrace already shows in the next frame.
// The register counts half pixels in this mode: 2, 6 and 4 move the picture by 1, 3 and 2 pixels.
TEST_F(ScanOut, PanningIsLatchedWhenTheRetraceEndsAndCountsHalfPixels) {
    wait_retrace_start();
    set_panning(2);
    wait_frame_start();
    expect_window(finish_frame(), 0, 1);

    wait_end_of_line(200);
    set_panning(6);  // during the display: from the next frame on
    expect_window(finish_frame(), 0, 1);
    expect_window(finish_frame(), 0, 3);

    wait_retrace_start();
    // Bit 3 of the status port is set during the vertical retrace; once it drops, the panning for
    // the coming frame has been taken.
    while (inb(0x3DA) & 0x08) {}  // the retrace has ended: the next frame keeps its panning
    set_panning(4);
    wait_frame_start();
    expect_window(finish_frame(), 0, 3);
    expect_window(finish_frame(), 0, 2);
}

// The first frame finished still has the old start address and is passed over. Row 10 would lie at
// 65680 and so is read from 144, while row 9 crosses the end itself, with 16 addresses before it
// and 64 after.
TEST_F(ScanOut, AddressesWrapAtTheEndOfThePlanes) {
    set_start(64080);
    finish_frame();
    const RecordedFrame& frame = finish_frame();
    EXPECT_EQ(shown_line(frame, 20), expected_line(static_cast<uint16_t>(64080 + 10 * 160), 0));
    EXPECT_EQ(shown_line(frame, 399), expected_line(static_cast<uint16_t>(64080 + 199 * 160), 0));
    // Row 9 starts at 65520 and goes on at address 0: writes on both sides show where they land.
    outw(0x3C4, 0x0F02);
    // The first and last address on each side of the wrap, in all four planes.
    for (uint16_t address : {65520, 65535, 0, 63}) vmem_write(address, 0xE7);
    EXPECT_EQ(shown_line(finish_frame(), 18), line_in_planes(65520, 0));
    // Makes sure the writes really changed the line, as the comparison above would also hold had
    // they done nothing.
    EXPECT_NE(line_in_planes(65520, 0), expected_line(65520, 0));
}

class ScanOutSplit : public ScanOut, public ::testing::WithParamInterface<int> {};

TEST_P(ScanOutSplit, DisplayRestartsAtAddressZeroOnTheCompareLineItself) {
    const int compare = GetParam();
    set_start(32040);
    set_line_compare(compare);
    finish_frame();
    const RecordedFrame& frame = finish_frame();
    for (int line = 0; line < 400; ++line) {
        const bool split = line >= compare;
        const uint16_t address =
            split ? static_cast<uint16_t>((line - compare) / 2 * 160) : static_cast<uint16_t>(32040 + line / 2 * 160);
        ASSERT_EQ(shown_line(frame, line), expected_line(address, 0)) << "scan line " << line;
    }
}

// An even line and an odd one, which cuts a doubled row in half; the first line, where the whole
// picture comes from address 0; the last line; and 400, which the display never reaches, so
// nothing is split.
INSTANTIATE_TEST_SUITE_P(CompareValues, ScanOutSplit,
                         ::testing::Values(340, 341, 0, 399, 400));

TEST_F(ScanOut, SplitRegionIsPannedUnlessModeControlBitFiveIsSet) {
    set_line_compare(200);
    set_panning(2);
    finish_frame();
    const RecordedFrame& panned = finish_frame();
    EXPECT_EQ(shown_line(panned, 100), expected_line(static_cast<uint16_t>(50 * 160), 1));
    EXPECT_EQ(shown_line(panned, 200), expected_line(0, 1));

    // Index 0x10 with bit 5 set, then a mode value that has its own bit 5 set. The beam is at the
    // start of a frame, and that same frame already shows the effect, so none is passed over here.
    outb(0x3C0, 0x30);
    outb(0x3C0, 0x61);
    inb(0x3DA);
    const RecordedFrame& unpanned = finish_frame();
    EXPECT_EQ(shown_line(unpanned, 199), expected_line(static_cast<uint16_t>(99 * 160), 1));
    EXPECT_EQ(shown_line(unpanned, 200), expected_line(0, 0));
    EXPECT_EQ(shown_line(unpanned, 399), expected_line(static_cast<uint16_t>(99 * 160), 0));
}

TEST_F(ScanOut, DoubleScanShowsEachRowTwiceAndThePictureIsItsFirstScanLines) {
    const RecordedFrame& frame = finish_frame();
    ASSERT_EQ(frame.height, 200);
    for (int row = 0; row < 200; row += 13) {
        EXPECT_EQ(shown_line(frame, 2 * row + 1), shown_line(frame, 2 * row));
        const auto begin = frame.pixels.begin() + row * 320;
        EXPECT_EQ(std::vector<uint32_t>(begin, begin + 320), shown_line(frame, 2 * row));
    }
    // Rows must differ from each other, or the equalities above would prove nothing.
    EXPECT_NE(shown_line(frame, 2), shown_line(frame, 1));
}

TEST_F(ScanOut, SingleScanShowsANewRowOnEveryScanLine) {
    set_up_mode(1, 320);
    outw(0x3C4, 0x0F02);
    for (int a = 0; a < 32000; ++a) vmem_write(static_cast<uint16_t>(a), static_cast<uint8_t>(a / 80));
    finish_frame();
    const RecordedFrame& frame = finish_frame();
    ASSERT_EQ(frame.height, 400);
    for (int line : {0, 1, 2, 255, 399})
        EXPECT_EQ(frame.line_pixel(17, line), rgb(static_cast<uint8_t>(line))) << "scan line " << line;
}

TEST_F(ScanOut, EachLineShowsTheDacAsItIsWhenTheLineIsDrawn) {
    outw(0x3C4, 0x0F02);
    for (int a = 0; a < 65536; ++a) vmem_write(static_cast<uint16_t>(a), 7);
    set_dac(7, 1, 2, 3);
    wait_frame_start();
    wait_end_of_line(100);
    set_dac(7, 63, 32, 1);  // in line 100's blanking
    wait_start_of_line(200);
    set_dac(7, 0, 63, 0);  // as line 200's display begins
    const RecordedFrame& frame = finish_frame();
    EXPECT_EQ(frame.line_pixel(0, 100), 0x04080Cu);
    EXPECT_EQ(frame.line_pixel(319, 101), 0xFF8204u);
    EXPECT_EQ(frame.line_pixel(5, 199), 0xFF8204u);
    EXPECT_EQ(frame.line_pixel(5, 200), 0x00FF00u);
}

// Lines already drawn get only their written clocks redrawn: what shows must be the planes as they
// are, at any panning and up to both edges of the line.
class ScanOutRedraw : public ScanOut, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(ScanOutRedraw, WritesShowInTheNextFrameWhereTheyLand) {
    const uint8_t panning = GetParam();
    const int pan = panning >> 1;
    set_panning(panning);
    finish_frame();
    finish_frame();
    for (int x : {0, 1, 2, 3, 4, 5, 100, 316, 317, 318, 319, 320, 321, 322, 323}) put_pixel(x, 30, 160, 0xEE);
    put_pixel(50, 31, 160, 0xEF);
    const RecordedFrame& frame = finish_frame();
    EXPECT_FALSE(frame.unchanged);
    for (int line : {59, 60, 61, 62, 63})
        EXPECT_EQ(shown_line(frame, line), line_in_planes(static_cast<uint16_t>(line / 2 * 160), pan)) << "scan line " << line;
}

INSTANTIATE_TEST_SUITE_P(Panning, ScanOutRedraw, ::testing::Values(0, 2, 6));

TEST_F(ScanOut, PictureRowsComeOutTheSameWhenTheSinkKeepsNoScanLines) {
    set_start(32040);
    set_line_compare(341);
    finish_frame();
    // A copy, because the frames that follow go to another sink.
    const std::vector<uint32_t> with_lines = finish_frame().pixels;

    struct PictureSink : FrameSink {
        void frame(const Frame& frame) override {
            // Kept only to be compared with null. The pixels are copied, so they can be read after
            // the call has returned.
            lines = frame.lines;
            pixels.assign(frame.pixels, frame.pixels + frame.width * frame.height);
        }
        const uint32_t* lines = nullptr;
        std::vector<uint32_t> pixels;
    } picture_only;
    vga_adapter.set_sink(&picture_only);
    wait_frame_start();  // the frame in progress began with the other sink
    EXPECT_TRUE(picture_only.pixels.empty());
    wait_frame_start();
    EXPECT_EQ(picture_only.lines, nullptr);
    EXPECT_EQ(picture_only.pixels, with_lines);
    // The sink is a local object, so the adapter must let go of it before the test body ends.
    vga_adapter.set_sink(nullptr);
}

TEST_F(ScanOut, PelMaskSelectsTheDacEntryOfEachPixel) {
    outw(0x3C4, 0x0F02);
    for (int a = 0; a < 65536; ++a) vmem_write(static_cast<uint16_t>(a), 0x17);
    // 0x17 through the mask 0x0F is 0x07, the entry whose colour every pixel must show.
    outb(0x3C6, 0x0F);
    finish_frame();
    EXPECT_EQ(finish_frame().pixel(100, 100), rgb(0x07));
}

TEST_F(ScanOut, PaletteAddressSourceClearBlanksTheScreen) {
    // Bit 5 is clear in this index write, and that is what blanks the screen. The value after it
    // only completes the pair and leaves panning at 0.
    outb(0x3C0, 0x13);
    outb(0x3C0, 0x00);
    finish_frame();
    const RecordedFrame& frame = finish_frame();
    EXPECT_EQ(std::count(frame.lines.begin(), frame.lines.end(), 0u), static_cast<ptrdiff_t>(frame.lines.size()));
}

TEST_F(ScanOut, AFrameIsUnchangedOnlyWhenNothingWasWrittenSinceThePreviousOne) {
    finish_frame();
    EXPECT_TRUE(finish_frame().unchanged);
    wait_end_of_line(399);  // the frame has just been delivered
    EXPECT_TRUE(sink.frames.back().unchanged);
    // Written after the frame's delivery, so the frame just delivered stays unchanged and the next
    // one carries the pixel; the one after that repeats it.
    put_pixel(0, 0, 160, 0x55);
    wait_frame_start();
    const RecordedFrame& changed = finish_frame();
    EXPECT_FALSE(changed.unchanged);
    EXPECT_EQ(changed.pixel(0, 0), rgb(0x55));
    EXPECT_TRUE(finish_frame().unchanged);
}

using ScanOutChained = AdapterTest;

TEST_F(ScanOutChained, BiosModeShowsLinearMemoryThroughDoublewordAddressing) {
    BiosRegisters regs;
    regs.ax = 0x0013;
    bios_video(regs);
    // The colour is the low byte of x ^ y, so pixel (319, 199) holds 0xF8. The memory is filled
    // before the first frame starts, and the frame count below relies on no earlier frame having
    // been kept.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) vmem_write(static_cast<uint16_t>(y * 320 + x), static_cast<uint8_t>(x ^ y));
    wait_first_frame();
    wait_frame_start();
    ASSERT_EQ(sink.frames.size(), 1u);
    const RecordedFrame& frame = sink.frames.back();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    // Pixels 3 and 4 lie on either side of a step from one doubleword to the next; the others
    // include the ends of a row, the start of the second and the last pixel.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {3, 0}, {4, 0}, {319, 0}, {0, 1}, {123, 77}, {319, 199}})
        EXPECT_EQ(frame.pixel(x, y), rgb(static_cast<uint8_t>(x ^ y))) << x << "," << y;

    // Offset 24763 is plane 3 of doubleword 6190. Pixel 122 shares that doubleword and pixel 124
    // begins the next one, so the two checks below catch a redraw that spoils either neighbour.
    vmem_write(77 * 320 + 123, 0x42);  // a line drawn already: only its written clock is redrawn
    wait_frame_start();
    ASSERT_EQ(sink.frames.size(), 2u);
    const RecordedFrame& later = sink.frames.back();
    EXPECT_EQ(later.pixel(123, 77), rgb(0x42));
    EXPECT_EQ(later.pixel(122, 77), rgb(static_cast<uint8_t>(122 ^ 77)));
    EXPECT_EQ(later.pixel(124, 77), rgb(static_cast<uint8_t>(124 ^ 77)));
}

}  // namespace
}  // namespace adapter_test
