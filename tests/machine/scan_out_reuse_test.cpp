// Scan-out draws anew only what changed since a line was last drawn: a line moved by its start
// address or panning, a DAC entry changed, a frame with nothing changed. Whatever it reuses, every
// frame must show what a fresh drawing of the same state shows.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "adapter_test_support.h"
#include "fresh_drawing.h"

namespace adapter_test {
namespace {

// Every plane byte different from its neighbours, in both addressings.
uint8_t pattern(uint16_t address, int plane) {
    return static_cast<uint8_t>(address * 7 + plane * 61 + (address >> 8) * 13);
}

void set_start(uint16_t start) {
    write_crtc(0x0D, static_cast<uint8_t>(start & 0xFF));
    write_crtc(0x0C, static_cast<uint8_t>(start >> 8));
}

void set_panning(uint8_t value) {
    outb(0x3C0, 0x33);
    outb(0x3C0, value);
}

void set_split_unpanned(int line) {
    write_crtc(0x09, static_cast<uint8_t>((read_crtc(0x09) & ~0x40) | ((line & 0x200) ? 0x40 : 0)));
    write_crtc(0x18, static_cast<uint8_t>(line & 0xFF));
    write_crtc(0x07, static_cast<uint8_t>((read_crtc(0x07) & ~0x10) | ((line & 0x100) ? 0x10 : 0)));
    outb(0x3C0, 0x30);
    outb(0x3C0, 0x61);  // Attribute Mode Control: graphics, 8-bit pixels, no panning below the split
}

// The show's unchained mode (byte addressing) or the BIOS's mode 13h (chained, doubleword
// addressing), every plane filled with the pattern.
enum class Addressing { bytes, doublewords };

void PrintTo(Addressing addressing, std::ostream* out) { *out << (addressing == Addressing::bytes ? "bytes" : "doublewords"); }

void set_up(Addressing addressing) {
    if (addressing == Addressing::bytes) {
        set_up_show_mode();
        for (int k = 0; k < 4; ++k) {
            outw(0x3C4, static_cast<uint16_t>((1 << k) << 8 | 0x02));
            for (int a = 0; a < 65536; ++a) vmem_write(static_cast<uint16_t>(a), pattern(static_cast<uint16_t>(a), k));
        }
        outw(0x3C4, 0x0F02);
    } else {
        BiosRegisters regs;
        regs.ax = 0x0013;
        bios_video(regs);
        for (int offset = 0; offset < 65536; ++offset)
            vmem_write(static_cast<uint16_t>(offset), pattern(static_cast<uint16_t>(offset >> 2), offset & 3));
    }
}

// Between frames: the beam at the start of the vertical retrace, the start address just latched.
void wait_between_frames() { wait_retrace_start(); }

// Frames at the current state, the last two whole, so that every line was drawn under it; then
// between frames.
void settle() {
    for (int frame = 0; frame < 3; ++frame) {
        wait_frame_start();
        wait_between_frames();
    }
}

struct Move {
    std::string name;
    Addressing addressing;
    uint16_t start_from;
    uint8_t panning_from;
    uint16_t start_to;
    uint8_t panning_to;
    int split = -1;  // the line where an unpanned split begins, -1 none
};

void PrintTo(const Move& move, std::ostream* out) { *out << move.name; }

std::vector<Move> moves() {
    std::vector<Move> list = {
        {"OneByteOn", Addressing::bytes, 0, 0, 1, 0},
        {"OneByteBack", Addressing::bytes, 1, 0, 0, 0},
        {"ToTheEndOfAHalf", Addressing::bytes, 0, 0, 79, 0},
        {"BackFromTheEndOfAHalf", Addressing::bytes, 79, 0, 0, 0},
        {"AWholeLineOn", Addressing::bytes, 0, 0, 80, 0},
        {"ARowDown", Addressing::bytes, 0, 0, 160, 0},
        {"TwoRowsDown", Addressing::bytes, 320, 0, 640, 0},
        {"ARowUp", Addressing::bytes, 160, 0, 0, 0},
        {"ARowDownAboveAnUnpannedSplit", Addressing::bytes, 0, 0, 160, 0, 200},
        {"ARowDownOverTheEndOfThePlanes", Addressing::bytes, 65440, 0, 64, 0},
        {"ARowDownAndPanned", Addressing::bytes, 0, 0, 160, 2},
        {"DoublewordsARowDown", Addressing::doublewords, 0, 0, 80, 0},
        {"OverTheEndOfThePlanes", Addressing::bytes, 65535, 0, 0, 0},
        {"BackOverTheEndOfThePlanes", Addressing::bytes, 2, 4, 65534, 2},
        {"PanningAboveAnUnpannedSplit", Addressing::bytes, 40, 2, 41, 6, 200},
        {"PanningAboveAnUnpannedSplitAtTheSecondLine", Addressing::bytes, 0, 2, 0, 6, 1},
        {"DoublewordsOneClockOn", Addressing::doublewords, 0, 0, 1, 0},
        {"DoublewordsPannedBack", Addressing::doublewords, 5, 2, 4, 6},
    };
    // Every panning, from unpanned and from the far end, with the address still and moving.
    for (uint8_t panning = 0; panning < 8; ++panning) {
        const std::string to = "ToPanning" + std::to_string(panning);
        list.push_back({"Still" + to, Addressing::bytes, 0, 0, 0, panning});
        list.push_back({"ByteOn" + to, Addressing::bytes, 0, 0, 1, panning});
        list.push_back({"ByteBackFromPanning7" + to, Addressing::bytes, 9, 7, 8, panning});
    }
    return list;
}

class MovedLines : public AdapterTest, public ::testing::WithParamInterface<std::tuple<Move, bool>> {};

// Written between the move and the frame: clocks at both edges of the moved lines, in their middle,
// and one beyond the right edge.
void write_a_few_pixels(const Move& move) {
    const int row_clocks = read_crtc(0x13) * 2;
    for (int row : {0, 1, 77, 199}) {
        for (int x : {0, 3, 4, 150, 316, 319, 320, 323}) {
            const auto clock = static_cast<uint16_t>(move.start_to + row * row_clocks + x / 4);
            if (move.addressing == Addressing::bytes) {
                outw(0x3C4, static_cast<uint16_t>((1 << (x & 3)) << 8 | 0x02));
                vmem_write(clock, static_cast<uint8_t>(0xE0 + row % 16));
            } else {
                vmem_write(static_cast<uint16_t>(clock * 4 + (x & 3)), static_cast<uint8_t>(0xE0 + row % 16));
            }
        }
    }
    outw(0x3C4, 0x0F02);
}

TEST_P(MovedLines, ShowWhatAFreshDrawingShows) {
    const auto& [move, scan_lines] = GetParam();
    vga_adapter.set_sink(nullptr);
    sink.scan_lines = scan_lines;
    vga_adapter.set_sink(&sink);
    set_up(move.addressing);
    if (move.split >= 0) set_split_unpanned(move.split);
    set_start(move.start_from);
    set_panning(move.panning_from);
    settle();
    wait_frame_start();
    set_start(move.start_to);  // both latched before the next frame
    set_panning(move.panning_to);
    wait_between_frames();
    write_a_few_pixels(move);
    expect_next_frame_as_fresh(sink, false);
    expect_next_frame_as_fresh(sink, true);  // and then nothing has changed
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedLines, ::testing::Combine(::testing::ValuesIn(moves()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Move, bool>>& info) {
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_EveryScanLine" : "_PictureRows");
    });

using ScrolledRows = AdapterTest;

// A line moved on by a row takes over what a later line showed, unless the colours it shows have
// changed since: here one of each row's values.
TEST_F(ScrolledRows, ALineMovedOnByARowShowsADacEntryChangedWithTheMove) {
    set_up(Addressing::bytes);
    settle();
    wait_frame_start();
    set_start(160);
    wait_between_frames();
    set_dac(pattern(50 * 160 + 10, 2), 63, 0, 63);
    expect_next_frame_as_fresh(sink, false);
}

class WrittenClocks : public AdapterTest, public ::testing::WithParamInterface<std::tuple<Addressing, bool>> {};

// A clock of a pixel row written, in one plane: rows are 160 bytes apart in the show's mode, 80
// doublewords in mode 13h.
void write_clock(Addressing addressing, int row, int clock, int plane, uint8_t value) {
    if (addressing == Addressing::bytes) {
        outw(0x3C4, static_cast<uint16_t>((1 << plane) << 8 | 0x02));
        vmem_write(static_cast<uint16_t>(row * 160 + clock), value);
        outw(0x3C4, 0x0F02);
    } else {
        vmem_write(static_cast<uint16_t>((row * 80 + clock) * 4 + plane), value);
    }
}

// Only the clocks written since a line was drawn are drawn anew, not their neighbours in memory:
// a write before the line is drawn shows in that frame, one beside it made after shows in the next,
// the first one still there.
TEST_P(WrittenClocks, AClockWrittenBesideOnesTheLineShowsAlreadyShowsInTheNextFrame) {
    const auto& [addressing, scan_lines] = GetParam();
    vga_adapter.set_sink(nullptr);
    sink.scan_lines = scan_lines;
    vga_adapter.set_sink(&sink);
    set_up(addressing);
    settle();
    wait_frame_start();
    for (int clock : {0, 3, 79}) write_clock(addressing, 20, clock, 1, 0xE1);  // row 20: scan lines 40 and 41
    wait_end_of_line(41);
    for (int clock : {1, 2, 4, 78}) write_clock(addressing, 20, clock, 2, 0xE2);
    write_clock(addressing, 20, 3, 3, 0xE3);
    wait_between_frames();
    const RecordedFrame& before = sink.frames[sink.frames.size() - 2];
    const RecordedFrame& during = sink.frames.back();
    EXPECT_NE(during.pixel(13, 20), before.pixel(13, 20));  // clock 3, plane 1: written before the row was drawn
    EXPECT_EQ(during.pixel(18, 20), before.pixel(18, 20));  // clock 4, plane 2: after
    expect_next_frame_as_fresh(sink, false);
    expect_next_frame_as_fresh(sink, true);
}

INSTANTIATE_TEST_SUITE_P(
    Addressings, WrittenClocks, ::testing::Combine(::testing::Values(Addressing::bytes, Addressing::doublewords), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Addressing, bool>>& info) {
        return std::string(std::get<0>(info.param) == Addressing::bytes ? "Bytes" : "Doublewords") +
               (std::get<1>(info.param) ? "_EveryScanLine" : "_PictureRows");
    });

// Pixel (x, y) of the show's 320-pixel-wide rows: value 1 + (x / 8 + 3y) mod 200. Each row shows
// 40 consecutive values; 0 and 201-255 show nowhere.
uint8_t row_colour(int x, int y) { return static_cast<uint8_t>(1 + (x / 8 + 3 * y) % 200); }

class DacChange : public AdapterTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        vga_adapter.set_sink(nullptr);
        sink.scan_lines = GetParam();
        vga_adapter.set_sink(&sink);
        set_up_show_mode();
        write_crtc(0x13, 40);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) put_pixel(x, y, 80, row_colour(x, y));
        settle();
    }
};

TEST_P(DacChange, AnEntryNoPixelShowsLeavesTheFrameUnchanged) {
    for (uint8_t entry : {0, 201, 255}) {
        SCOPED_TRACE(entry);
        for (uint8_t level : {10, 20}) {  // the second change finds each line's colours known
            set_dac(entry, level, 0, 0);
            expect_next_frame_as_fresh(sink, true);
        }
    }
}

TEST_P(DacChange, AnEntryShownOnSomeLinesShowsThereInTheNextFrame) {
    set_dac(201, 1, 1, 1);  // every line's colours known: none shows 201
    expect_next_frame_as_fresh(sink, true);
    for (uint8_t entry : {1, 100, 200}) {
        SCOPED_TRACE(entry);
        set_dac(entry, 63, 0, 63);
        expect_next_frame_as_fresh(sink, false);
    }
}

TEST_P(DacChange, AnEntryWrittenOnALineSinceItsColoursWereFoundShowsThere) {
    set_dac(230, 1, 2, 3);
    expect_next_frame_as_fresh(sink, true);
    put_pixel(100, 50, 80, 230);  // row 50 did not show 230 when its colours were found
    expect_next_frame_as_fresh(sink, false);
    set_dac(230, 63, 63, 0);
    expect_next_frame_as_fresh(sink, false);
    put_pixel(101, 50, 80, 230);  // written and its colour changed before the line is drawn again
    set_dac(230, 0, 63, 63);
    expect_next_frame_as_fresh(sink, false);
}

TEST_P(DacChange, AnEntryChangedInTheMiddleOfAFrameShowsFromTheLineAfter) {
    set_dac(201, 1, 1, 1);
    expect_next_frame_as_fresh(sink, true);
    ASSERT_EQ(row_colour(72, 100), 110);
    ASSERT_EQ(row_colour(48, 101), 110);
    wait_end_of_line(201);  // row 100 (scan lines 200 and 201) is drawn
    set_dac(110, 63, 0, 0);
    wait_between_frames();
    const RecordedFrame& before = sink.frames[sink.frames.size() - 2];
    const RecordedFrame& changed = sink.frames.back();
    EXPECT_EQ(changed.pixel(72, 100), before.pixel(72, 100));
    EXPECT_EQ(changed.pixel(48, 101), 0xFF0000u);
    expect_next_frame_as_fresh(sink, false);  // the rows drawn before the change show it now
}

// The lines drawn after a change in the middle of a frame show it already: a later change of
// another entry draws none of them anew.
TEST_P(DacChange, LinesDrawnAfterAChangeInTheMiddleOfAFrameShowItAlready) {
    for (int y = 150; y < 160; ++y) put_pixel(7, y, 80, 240);  // 240 shows on rows 150-159 alone
    settle();
    wait_frame_start();
    wait_end_of_line(201);
    set_dac(240, 63, 63, 0);
    wait_between_frames();
    EXPECT_EQ(sink.frames.back().pixel(7, 150), 0xFFFF00u);
    set_dac(250, 63, 0, 0);  // shown nowhere
    expect_next_frame_as_fresh(sink, true);
}

TEST_P(DacChange, ThroughAPelMaskAnEntryChangesEveryValueItShows) {
    outb(0x3C6, 0x7F);
    settle();
    set_dac(0x4A, 63, 63, 63);  // through the mask the colour of 0x4A and of 0xCA
    expect_next_frame_as_fresh(sink, false);
}

INSTANTIATE_TEST_SUITE_P(Sinks, DacChange, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "EveryScanLine" : "PictureRows";
});

using FrameRepeat = AdapterTest;

// Nothing written and no register touched: the frame shows what the one before showed. A register
// that acts only through the line's address, written back with the value it had, is no change.
TEST_F(FrameRepeat, AFrameWithNothingChangedShowsTheFrameBefore) {
    set_up(Addressing::bytes);
    settle();
    expect_next_frame_as_fresh(sink, true);
    set_start(0);
    set_panning(0);
    expect_next_frame_as_fresh(sink, true);
}

// A start address written in the retrace, after the latch, shows only from the frame after the
// next: that next frame begins as the one before began and yet must not be taken for a repeat.
TEST_F(FrameRepeat, AStartAddressLatchedAfterAnUnchangedFrameShows) {
    set_up(Addressing::bytes);
    settle();
    set_start(160);
    expect_next_frame_as_fresh(sink, true);  // latched already: this frame still starts at 0
    expect_next_frame_as_fresh(sink, false);
}

TEST_F(FrameRepeat, AWriteWhileTheFrameBeforeIsDrawnShowsOnItsEarlierLines) {
    set_up(Addressing::bytes);
    settle();
    wait_frame_start();
    wait_end_of_line(300);
    put_pixel(10, 20, 160, 0x33);  // row 20 is drawn already
    wait_between_frames();
    expect_next_frame_as_fresh(sink, false);
}

// The change stamps start again from the beginning once they run out: a write that takes the first
// new one, and one after it, show where the beam finds them, and what was drawn before is not taken
// for the picture.
TEST_F(FrameRepeat, WritesAcrossTheStampsStartingAgainShow) {
    set_up(Addressing::bytes);
    settle();
    expect_next_frame_as_fresh(sink, true);
    vga_adapter.take_stamps_for_test(UINT32_MAX);
    wait_frame_start();
    wait_end_of_line(300);
    put_pixel(10, 20, 160, 0x33);   // row 20 is drawn already: shows in the next frame
    put_pixel(10, 180, 160, 0x34);  // row 180 is not: shows in this one
    wait_between_frames();
    const RecordedFrame& before = sink.frames[sink.frames.size() - 2];
    EXPECT_EQ(sink.frames.back().pixel(10, 20), before.pixel(10, 20));
    EXPECT_NE(sink.frames.back().pixel(10, 180), before.pixel(10, 180));
    expect_next_frame_as_fresh(sink, false);
    expect_next_frame_as_fresh(sink, true);
}

// A sink that wants each row as it is final gets them in order as the beam draws them, and what
// it is shown then is what the frame delivers; the rows of a frame that repeats the one before,
// as long as it does, give none.
class RowsSink : public RecordingSink {
public:
    bool wants_rows() const override { return true; }
    void rows_final(const uint32_t* pixels, int width, int rows) override {
        calls.push_back(rows);
        seen.assign(pixels, pixels + static_cast<size_t>(width) * rows);
    }
    void frame(const Frame& frame) override {
        RecordingSink::frame(frame);
        frame_calls.push_back(calls);
        frame_seen.push_back(seen);
        calls.clear();
        seen.clear();
    }
    std::vector<int> calls;
    std::vector<uint32_t> seen;
    std::vector<std::vector<int>> frame_calls;
    std::vector<std::vector<uint32_t>> frame_seen;
};

TEST_F(AdapterTest, RowsAreGivenAsTheyAreFinalAndNotForARepeatedFrame) {
    RowsSink rows_sink;
    vga_adapter.set_sink(&rows_sink);
    set_up(Addressing::bytes);
    settle();
    wait_frame_start();
    wait_end_of_line(300);
    put_pixel(10, 20, 160, 0x33);  // row 20 is final: the next frame shows it
    wait_between_frames();
    wait_frame_start();
    wait_between_frames();
    ASSERT_GE(rows_sink.frames.size(), 3u);
    // The frame of the write repeated the one before until it: its rows from 151 on are drawn.
    const size_t during = rows_sink.frames.size() - 2;
    for (const auto& [f, first] : {std::pair{during, 152}, std::pair{during + 1, 1}}) {
        std::vector<int> expected;
        for (int rows = first; rows <= 200; ++rows) expected.push_back(rows);
        EXPECT_EQ(rows_sink.frame_calls[f], expected);
        EXPECT_EQ(rows_sink.frame_seen[f], rows_sink.frames[f].pixels);
    }
    wait_frame_start();
    wait_between_frames();
    EXPECT_TRUE(rows_sink.frames.back().unchanged);
    EXPECT_TRUE(rows_sink.frame_calls.back().empty());
    vga_adapter.set_sink(&sink);
}

}  // namespace
}  // namespace adapter_test
