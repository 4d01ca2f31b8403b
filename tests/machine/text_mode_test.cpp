// Text mode 3: the text buffer at 0xB800 through odd/even addressing, the font in plane 2, and
// what the screen shows of them, frame by frame.
#include <algorithm>
#include <set>

#include "adapter_test_support.h"
#include "fresh_drawing.h"
#include "platform/machine/rom_font_8x16.h"

namespace adapter_test {
namespace {

// The sixteen text colours as the monitor shows them, from mode 3's default palette registers
// and DAC.
constexpr uint32_t text_colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr int columns = 80, cell_width = 9, cell_height = 16;

void set_mode(uint16_t ax) {
    BiosRegisters regs;
    regs.ax = ax;
    bios_video(regs);
}

void put_cell(int cell, uint8_t code, uint8_t attribute) {
    far_write16(text_segment, static_cast<uint16_t>(cell * 2), static_cast<uint16_t>(attribute << 8 | code));
}

void set_attribute_register(uint8_t index, uint8_t value) {
    inb(0x3DA);  // the flip-flop to its index state
    outb(0x3C0, static_cast<uint8_t>(0x20 | index));
    outb(0x3C0, value);
}

void set_cursor(uint8_t start, uint8_t end, uint16_t location) {
    write_crtc(0x0A, start);
    write_crtc(0x0B, end);
    write_crtc(0x0E, static_cast<uint8_t>(location >> 8));
    write_crtc(0x0F, static_cast<uint8_t>(location & 0xFF));
}

void hide_cursor() { write_crtc(0x0A, 0x20); }

// The 9 x 16 dots of a cell, row after row.
using CellDots = std::vector<uint32_t>;

CellDots dots_of(const uint32_t* pixels, int width, int cell) {
    CellDots dots;
    const int left = cell % columns * cell_width, top = cell / columns * cell_height;
    for (int y = top; y < top + cell_height; ++y)
        for (int x = left; x < left + cell_width; ++x) dots.push_back(pixels[static_cast<size_t>(y) * width + x]);
    return dots;
}

// The cell as the font draws it: the glyph's dots in ink, the rest paper, the ninth dot paper or
// a copy of the eighth. Rows from first_solid to last_solid are all ink (the cursor's).
CellDots glyph_dots(uint8_t code, uint32_t ink, uint32_t paper, bool ninth_repeats, int first_solid = 16,
                    int last_solid = -1) {
    CellDots dots;
    for (int y = 0; y < cell_height; ++y) {
        const bool solid = y >= first_solid && y <= last_solid;
        const uint8_t bits = solid ? 0xFF : rom_font_8x16[code * 16 + y];
        for (int x = 0; x < 8; ++x) dots.push_back((bits >> (7 - x)) & 1 ? ink : paper);
        dots.push_back(ninth_repeats && (bits & 1) ? ink : paper);
    }
    return dots;
}

// Keeps, of every text frame, its numbers and the dots of a few cells (a whole picture per frame
// would be too much for tests of many frames).
class CellSink : public FrameSink {
public:
    explicit CellSink(std::vector<int> cells) : cells_(std::move(cells)) {}
    void frame(const Frame& frame) override {
        if (!frame.text) return;
        Kept kept{frame.sequence, {}};
        for (int cell : cells_) kept.cells.push_back(dots_of(frame.pixels, frame.width, cell));
        frames.push_back(std::move(kept));
    }
    bool wants_text_frames() const override { return true; }

    struct Kept {
        uint64_t sequence;
        std::vector<CellDots> cells;
    };
    std::vector<Kept> frames;

private:
    std::vector<int> cells_;
};

// Mode 3 set by the BIOS, its frames recorded from the first whole one on.
class TextMode : public AdapterTest {
protected:
    void SetUp() override {
        sink.text_frames = true;
        AdapterTest::SetUp();
        set_mode(0x0003);
        wait_first_frame();
    }

    // The frame in progress, once the beam has finished it.
    const RecordedFrame& finish_frame() {
        const size_t delivered = sink.frames.size();
        wait_frame_start();
        EXPECT_EQ(sink.frames.size(), delivered + 1);
        return sink.frames.back();
    }

    // The next whole frame in which the cursor shows (in the first 8 of every 16).
    const RecordedFrame& finish_frame_with_cursor() {
        while (true) {
            const RecordedFrame& frame = finish_frame();
            if (frame.sequence % 16 < 8 || ::testing::Test::HasFailure()) return frame;
        }
    }

    static CellDots shown(const RecordedFrame& frame, int cell) { return dots_of(frame.pixels.data(), frame.width, cell); }
};

TEST_F(TextMode, EvenAddressesGoToPlaneZeroOddOnesToPlaneOneAndReadBack) {
    const struct {
        uint16_t offset;
        int plane;
        uint16_t plane_offset;
    } cases[] = {{0x0000, 0, 0x0000}, {0x0001, 1, 0x0000}, {0x0F9E, 0, 0x0F9E},
                 {0x0F9F, 1, 0x0F9E}, {0x7FFE, 0, 0x7FFE}, {0x7FFF, 1, 0x7FFE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<std::vector<uint8_t>> before;
        for (int k = 0; k < 4; ++k) before.emplace_back(vga_adapter.plane(k), vga_adapter.plane(k) + 65536);
        far_write(text_segment, c.offset, 0x5A);
        before[c.plane][c.plane_offset] = 0x5A;
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(std::equal(before[k].begin(), before[k].end(), vga_adapter.plane(k))) << "plane " << k;
        EXPECT_EQ(far_read(text_segment, c.offset), 0x5A);
    }
}

TEST_F(TextMode, OnlyTheTextWindowAnswers) {
    std::vector<uint8_t> planes[4];
    for (int k = 0; k < 4; ++k) planes[k].assign(vga_adapter.plane(k), vga_adapter.plane(k) + 65536);
    vmem_write(0x0010, 0x77);                    // the graphics window at 0xA000
    far_write(0xB000, 0x0010, 0x77);             // the monochrome one
    far_write(text_segment, 0x8010, 0x77);       // past the text window's 32 KiB
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(std::equal(planes[k].begin(), planes[k].end(), vga_adapter.plane(k))) << "plane " << k;
    EXPECT_EQ(far_read(text_segment, 0x8010), 0xFF);
    EXPECT_EQ(far_read(0xB000, 0x0010), 0xFF);
}

TEST_F(TextMode, ModeSetClearsTheScreenLoadsTheFontAndHomesTheCursor) {
    // Whatever graphics left behind in every plane and in the DAC.
    set_mode(0x0013);
    outw(0x3C4, 0x0604);  // unchained: every byte of every plane
    for (int offset = 0; offset < 65536; ++offset) vmem_write(static_cast<uint16_t>(offset), static_cast<uint8_t>(offset * 7 + 1));
    for (int entry = 0; entry < 64; ++entry) set_dac(static_cast<uint8_t>(entry), 63, 0, 63);
    set_mode(0x0003);

    for (int offset = 0; offset < 0x8000; offset += 2) {
        ASSERT_EQ(vga_adapter.plane(0)[offset], 0x20) << offset;
        ASSERT_EQ(vga_adapter.plane(1)[offset], 0x07) << offset;
    }
    for (int code = 0; code < 256; ++code) {
        const uint8_t* slot = vga_adapter.plane(2) + code * 32;
        EXPECT_TRUE(std::equal(slot, slot + 16, rom_font_8x16.data() + code * 16)) << "glyph " << code;
        EXPECT_TRUE(std::all_of(slot + 16, slot + 32, [](uint8_t row) { return row == 0; })) << "slot " << code;
    }
    EXPECT_EQ(vga_adapter.crtc(0x0E) << 8 | vga_adapter.crtc(0x0F), 0);
    EXPECT_EQ(vga_adapter.crtc(0x0A), 0x0D);
    EXPECT_EQ(vga_adapter.crtc(0x0B), 0x0E);
    const struct {
        int entry;
        uint8_t red, green, blue;
    } colours[] = {{0x00, 0, 0, 0}, {0x07, 42, 42, 42}, {0x14, 42, 21, 0}, {0x38, 21, 21, 21}, {0x3C, 63, 21, 21}, {0x3F, 63, 63, 63}};
    for (const auto& c : colours) {
        const uint8_t* levels = vga_adapter.dac_entry(c.entry);
        EXPECT_EQ(levels[0], c.red) << c.entry;
        EXPECT_EQ(levels[1], c.green) << c.entry;
        EXPECT_EQ(levels[2], c.blue) << c.entry;
    }

    // The screen: black, but for the cursor's two lines in light grey in the top-left cell.
    wait_first_frame();
    const RecordedFrame& frame = finish_frame_with_cursor();
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool cursor = x < 8 && (y == 13 || y == 14);
            ASSERT_EQ(frame.pixel(x, y), cursor ? text_colours[7] : 0u) << x << ", " << y;
        }
    }
}

TEST_F(TextMode, FramesComeAtTheModesRateAsWholePicturesOf720By400) {
    set_mode(0x0013);
    set_mode(0x0003);
    sink.frames.clear();
    sink.keep_pictures = false;
    vga_adapter.advance_seconds(1);
    ASSERT_GE(sink.frames.size(), 69u);
    const double text_frame = 900.0 * 449.0 / 28.322e6;  // about 70.087 frames a second
    for (size_t i = 0; i < sink.frames.size(); ++i) {
        const RecordedFrame& frame = sink.frames[i];
        EXPECT_TRUE(frame.text);
        EXPECT_EQ(frame.width, 720);
        EXPECT_EQ(frame.height, 400);
        EXPECT_EQ(frame.scan_lines, 400);
        EXPECT_DOUBLE_EQ(frame.display_aspect, 4.0 / 3.0);
        if (i > 0) {
            EXPECT_NEAR(frame.time - sink.frames[i - 1].time, text_frame, 1e-9) << i;
            EXPECT_EQ(frame.sequence, sink.frames[i - 1].sequence + 1);
        }
    }
    EXPECT_EQ(sink.display_offs, 0);
}

// Text frames must not shift the graphics frames' numbers or times: the same run, once to a
// sink that takes text frames and once to one that does not.
TEST_F(TextMode, GraphicsFramesAreNumberedAndTimedAsWithoutTextFrames) {
    std::vector<std::pair<uint64_t, double>> graphics[2];
    for (bool text_frames : {false, true}) {
        RecordingSink run;
        run.keep_pictures = false;
        run.text_frames = text_frames;
        vga_adapter.reset();
        vga_adapter.set_sink(&run);
        for (uint16_t mode : {0x0003, 0x0013, 0x0003, 0x0013}) {
            set_mode(mode);
            vga_adapter.advance_seconds(1);
        }
        vga_adapter.set_sink(&sink);
        for (const RecordedFrame& frame : run.frames)
            if (!frame.text) graphics[text_frames].emplace_back(frame.index, frame.time);
        if (!text_frames) continue;
        // A text frame carries the number of the graphics frame to come.
        uint64_t next_graphics = 0;
        for (const RecordedFrame& frame : run.frames) {
            EXPECT_EQ(frame.index, next_graphics);
            if (!frame.text) ++next_graphics;
        }
    }
    ASSERT_GE(graphics[0].size(), 138u);
    EXPECT_EQ(graphics[0].front().first, 0u);
    EXPECT_EQ(graphics[1], graphics[0]);
}

TEST_F(TextMode, GlyphsShowInTheirAttributesColoursWithTheNinthDotRule) {
    hide_cursor();
    const struct {
        const char* what;
        uint8_t code;
        uint8_t attribute;
        uint8_t mode_control;  // Attribute Mode Control: bit 2 line graphics, bit 3 blink
        int ink, paper;
        bool ninth_repeats;
    } cases[] = {
        {"a letter", 'A', 0x1E, 0x0C, 14, 1, false},
        {"a line across", 0xC4, 0x07, 0x0C, 7, 0, true},
        {"a line across, no line graphics", 0xC4, 0x07, 0x08, 7, 0, false},
        {"the first line character", 0xC0, 0x2F, 0x0C, 15, 2, true},
        {"the last line character", 0xDF, 0x4A, 0x0C, 10, 4, true},
        {"a shade, not a line character", 0xB2, 0x07, 0x0C, 7, 0, false},
        {"a Greek letter after them", 0xE0, 0x07, 0x0C, 7, 0, false},
        {"bright background without blink", 'x', 0xC1, 0x04, 1, 12, false},
        {"blink bit with blink, shown half", 'x', 0xC1, 0x0C, 1, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_attribute_register(0x10, c.mode_control);
        const int at = 3 * columns + 41;
        put_cell(at, c.code, c.attribute);
        const RecordedFrame* frame = &finish_frame();
        while (frame->sequence % 32 >= 16) frame = &finish_frame();  // the blinking characters' shown half
        EXPECT_EQ(shown(*frame, at), glyph_dots(c.code, text_colours[c.ink], text_colours[c.paper], c.ninth_repeats));
        EXPECT_EQ(shown(*frame, at + 1), glyph_dots(' ', text_colours[7], 0, false));
    }
}

TEST_F(TextMode, ColoursGoThroughThePaletteRegistersAndTheDac) {
    hide_cursor();
    put_cell(0, 0xDB, 0x01);  // a full block in colour 1
    EXPECT_EQ(shown(finish_frame(), 0), glyph_dots(0xDB, text_colours[1], 0, true));
    set_attribute_register(0x01, 0x3C);  // colour 1 now names DAC entry 0x3C, light red
    finish_frame();  // the read that readies the flip-flop let the beam draw the first line
    EXPECT_EQ(shown(finish_frame(), 0), glyph_dots(0xDB, text_colours[12], 0, true));
    set_dac(0x3C, 0, 63, 0);
    EXPECT_EQ(shown(finish_frame(), 0), glyph_dots(0xDB, 0x00FF00, 0, true));
}

TEST_F(TextMode, CellsWrittenBetweenFramesShowInTheNext) {
    hide_cursor();
    for (int cell = 0; cell < 2000; ++cell) put_cell(cell, 'x', 0x07);
    finish_frame();
    put_cell(1234, 'y', 0x1F);
    const RecordedFrame& frame = finish_frame();
    EXPECT_EQ(shown(frame, 1234), glyph_dots('y', text_colours[15], text_colours[1], false));
    EXPECT_EQ(shown(frame, 1233), glyph_dots('x', text_colours[7], 0, false));
    EXPECT_EQ(shown(frame, 1235), glyph_dots('x', text_colours[7], 0, false));
}

// A program may load glyphs of its own into plane 2 as the BIOS does; every cell of the
// character shows the new one from the next frame on.
TEST_F(TextMode, AGlyphRedrawnInPlaneTwoShowsInEveryCellOfItsCharacter) {
    hide_cursor();
    for (int cell : {0, 500, 1999}) put_cell(cell, 'x', 0x07);
    put_cell(1, 'y', 0x07);
    finish_frame();
    outw(0x3C4, 0x0402);  // plane 2 alone, sequential addressing at 0xA000
    outw(0x3C4, 0x0604);
    outw(0x3CE, 0x0204);
    outw(0x3CE, 0x0005);
    outw(0x3CE, 0x0406);
    for (int row = 0; row < 16; ++row) vmem_write(static_cast<uint16_t>('x' * 32 + row), row % 2 ? 0xFF : 0x00);
    outw(0x3C4, 0x0302);  // back to the text mode's odd/even map at 0xB800
    outw(0x3C4, 0x0204);
    outw(0x3CE, 0x0004);
    outw(0x3CE, 0x1005);
    outw(0x3CE, 0x0E06);
    const RecordedFrame& frame = finish_frame();
    CellDots stripes;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 9; ++x) stripes.push_back(row % 2 && x < 8 ? text_colours[7] : 0u);
    for (int cell : {0, 500, 1999}) EXPECT_EQ(shown(frame, cell), stripes) << cell;
    EXPECT_EQ(shown(frame, 1), glyph_dots('y', text_colours[7], 0, false));
    put_cell(2, 'x', 0x07);
    EXPECT_EQ(shown(finish_frame(), 2), stripes);
}

TEST_F(TextMode, CursorTakesItsShapeFromTheCrtcAndItsCellsForeground) {
    for (int cell = 0; cell < 2000; ++cell) put_cell(cell, 'x', 0x1E);
    const struct {
        const char* what;
        uint8_t start, end;
        int cell;
        int first, last;  // the cursor's rows; none when first > last
    } cases[] = {
        {"the mode's underline", 0x0D, 0x0E, 81, 13, 14},
        {"a block in the last cell", 0x00, 0x0F, 1999, 0, 15},
        {"one row at the top of the first", 0x00, 0x00, 0, 0, 0},
        {"start after end: none", 0x06, 0x03, 500, 16, -1},
        {"start bit 5: off", 0x2D, 0x0E, 500, 16, -1},
    };
    int previous = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_cursor(c.start, c.end, static_cast<uint16_t>(c.cell));
        const RecordedFrame& frame = finish_frame_with_cursor();
        EXPECT_EQ(shown(frame, c.cell), glyph_dots('x', text_colours[14], text_colours[1], false, c.first, c.last));
        if (previous >= 0 && previous != c.cell) {  // the cell it left shows its character again
            EXPECT_EQ(shown(frame, previous), glyph_dots('x', text_colours[14], text_colours[1], false));
        }
        previous = c.cell;
    }
}

// Blinking characters show for 16 frames and hide for 16; the cursor shows for 8 and hides for 8,
// drawn even on a blinking character while it hides.
TEST_F(TextMode, BlinkingCharactersAndTheCursorAlternateAtTheirRates) {
    const int blinking = 10, steady = 11, cursor_on_blinking = 12;
    put_cell(blinking, 'B', 0x8E);
    put_cell(steady, 'S', 0x0E);
    put_cell(cursor_on_blinking, 'C', 0x9E);
    set_cursor(0x0D, 0x0E, cursor_on_blinking);
    CellSink cells({blinking, steady, cursor_on_blinking});
    vga_adapter.set_sink(&cells);
    while (cells.frames.size() < 100) wait_frame_start();
    vga_adapter.set_sink(&sink);

    const CellDots b_shown = glyph_dots('B', text_colours[14], 0, false);
    const CellDots b_hidden = glyph_dots(' ', text_colours[14], 0, false);
    const CellDots steady_dots = glyph_dots('S', text_colours[14], 0, false);
    std::vector<bool> text_shown, cursor_shown;
    for (const CellSink::Kept& frame : cells.frames) {
        SCOPED_TRACE(frame.sequence);
        EXPECT_EQ(frame.cells[1], steady_dots);
        EXPECT_TRUE(frame.cells[0] == b_shown || frame.cells[0] == b_hidden);
        const bool shown = frame.cells[0] == b_shown;
        text_shown.push_back(shown);
        EXPECT_EQ(shown, frame.sequence % 32 < 16);
        const bool cursor = frame.sequence % 16 < 8;
        cursor_shown.push_back(cursor);
        const uint8_t code = shown ? 'C' : ' ';
        EXPECT_EQ(frame.cells[2], cursor ? glyph_dots(code, text_colours[14], text_colours[1], false, 13, 14)
                                         : glyph_dots(code, text_colours[14], text_colours[1], false));
    }
    // The lengths of the runs, but the first and last, which the recording cuts.
    const auto inner_runs = [](const std::vector<bool>& states) {
        std::set<int> lengths;
        int run = 0;
        bool first = true;
        for (size_t i = 1; i < states.size(); ++i) {
            ++run;
            if (states[i] == states[i - 1]) continue;
            if (!first) lengths.insert(run);
            first = false;
            run = 0;
        }
        return lengths;
    };
    EXPECT_EQ(inner_runs(text_shown), std::set<int>{16});
    EXPECT_EQ(inner_runs(cursor_shown), std::set<int>{8});
}

// A text frame with nothing changed since the one before shows what that one showed; whatever the
// console or a program changes shows from the frame it should, as a fresh drawing shows it.
struct TextChange {
    const char* name;
    void (*make)();
    int shows_from;      // the frame after the change that first shows it: 0 the next, 1 the one after; -1 none
    bool in_frame_before = false;  // made at the end of scan line 200 of the frame before, not between frames
};

void PrintTo(const TextChange& change, std::ostream* out) { *out << change.name; }

class TextFrameChanges : public TextMode, public ::testing::WithParamInterface<TextChange> {};

TEST_P(TextFrameChanges, ShowFromTheirFrameAsAFreshDrawingShows) {
    const TextChange& change = GetParam();
    for (int cell = 0; cell < 2000; ++cell)
        put_cell(cell, static_cast<uint8_t>('A' + cell % 26), static_cast<uint8_t>(cell % 7 ? cell % 128 : 0x9E));
    set_cursor(0x0D, 0x0E, 85);
    // Between frames, with no turn of the blinking's or the cursor's phase in the next three.
    do {
        wait_frame_start();
        wait_retrace_start();
    } while (sink.frames.size() < 3 || (sink.frames.back().sequence + 1) % 8 == 0 ||
             (sink.frames.back().sequence + 1) % 8 >= 6);
    if (change.in_frame_before) {
        wait_frame_start();
        wait_end_of_line(200);
        change.make();
        wait_retrace_start();
    } else {
        change.make();
    }
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        expect_next_frame_as_fresh(sink, frame != change.shows_from);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TextFrameChanges,
    ::testing::Values(
        TextChange{"Nothing", [] {}, -1},
        TextChange{"ACellWritten", [] { put_cell(500, 'z', 0x1F); }, 0},
        TextChange{"ACellWrittenWhileTheFrameBeforeIsDrawn", [] { put_cell(80, 'z', 0x1F); }, 0, true},
        TextChange{"TheCursorMoved", [] { set_cursor(0x0D, 0x0E, 86); }, 0},
        TextChange{"TheCursorHidden", [] { hide_cursor(); }, 0},
        TextChange{"APaletteRegister", [] { set_attribute_register(0x01, 0x3C); }, 0},
        TextChange{"ADacEntry", [] { set_dac(0x07, 63, 0, 0); }, 0},
        TextChange{"BlinkingOff", [] { set_attribute_register(0x10, 0x04); }, 0},
        TextChange{"TheOffset", [] { write_crtc(0x13, 0x30); }, 0},
        TextChange{"TheStartAddressLatchedAlready", [] {
            write_crtc(0x0C, 0x00);
            write_crtc(0x0D, 80);
        }, 1}),
    [](const ::testing::TestParamInfo<TextChange>& info) { return std::string(info.param.name); });

// Nothing written for frames on end: each frame shows what a fresh drawing shows, and the same as
// the one before but where the blinking characters or the cursor turn.
TEST_F(TextMode, UnchangedFramesFollowTheBlinkingAndTheCursor) {
    put_cell(10, 'B', 0x8E);
    set_cursor(0x0D, 0x0E, 12);
    finish_frame();
    wait_retrace_start();
    for (int frame = 0; frame < 34; ++frame) {
        const uint64_t sequence = sink.frames.back().sequence + 1;
        SCOPED_TRACE(sequence);
        expect_next_frame_as_fresh(sink, sequence % 8 != 0);
    }
}

TEST(TextFont, PrintableCharactersAreDistinctInkedGlyphsWithBlankEdgeRows) {
    std::set<std::vector<uint8_t>> shapes;
    for (int code = 0x21; code <= 0x7E; ++code) {
        const std::vector<uint8_t> rows(rom_font_8x16.begin() + code * 16, rom_font_8x16.begin() + code * 16 + 16);
        EXPECT_NE(rows, std::vector<uint8_t>(16, 0)) << "character " << code;
        EXPECT_EQ(rows.front() | rows.back(), 0) << "character " << code << " touches the rows above or below";
        shapes.insert(rows);
    }
    EXPECT_EQ(shapes.size(), 0x7Eu - 0x21u + 1u);
    for (int code : {0x00, 0x20, 0xFF})
        EXPECT_TRUE(std::all_of(rom_font_8x16.begin() + code * 16, rom_font_8x16.begin() + code * 16 + 16,
                                [](uint8_t row) { return row == 0; }))
            << "character " << code;
}

// Lines meet their neighbours': an arm reaches its edge of the cell, and no other edge is inked.
TEST(TextFont, LineCharactersReachTheEdgesTheyJoinAt) {
    const struct {
        uint8_t code;
        bool up, right, down, left;
    } cases[] = {
        {0xC4, false, true, false, true}, {0xB3, true, false, true, false},  {0xC5, true, true, true, true},
        {0xDA, false, true, true, false}, {0xD9, true, false, false, true},  {0xCD, false, true, false, true},
        {0xBA, true, false, true, false}, {0xC9, false, true, true, false},  {0xCE, true, true, true, true},
        {0xD1, false, true, true, true},  {0xB6, true, false, true, true},
    };
    for (const auto& c : cases) {
        const uint8_t* glyph = rom_font_8x16.data() + c.code * 16;
        bool left = false, right = false;
        for (int row = 0; row < 16; ++row) {
            left |= (glyph[row] & 0x80) != 0;
            right |= (glyph[row] & 0x01) != 0;
        }
        EXPECT_EQ(glyph[0] != 0, c.up) << int{c.code};
        EXPECT_EQ(glyph[15] != 0, c.down) << int{c.code};
        EXPECT_EQ(left, c.left) << int{c.code};
        EXPECT_EQ(right, c.right) << int{c.code};
    }
}

}  // namespace
}  // namespace adapter_test
