// Mode set-up: refusals, accepted layouts, the registers it leaves, the memory clear and the fonts.
#include <algorithm>
#include <cstring>
#include <vector>

#include "planar_fixture.h"
#include "platform/machine/bios.h"

namespace {

// Sets modes with vga_init_mode and vga_init_default_mode, which return -1 for a layout they set
// up and 0 for one they refuse. Refusals start from a mode already in use and compare state,
// memory, clock and registers before and after the call, the state field by field through
// same_state. Accepted modes are compared with tables of registers, page offsets and frame
// timings. The remaining tests cover width rounding, the memory clear, the font pointers and a
// page that fills a plane exactly.
bool same_state(const VgaState& a, const VgaState& b) {
    return a.bytes_per_line == b.bytes_per_line && a.virtual_height == b.virtual_height &&
           a.page_count == b.page_count && std::memcmp(a.page_offset, b.page_offset, sizeof a.page_offset) == 0 &&
           a.page_size == b.page_size && a.shown_page == b.shown_page && a.active_page == b.active_page &&
           a.active_ptr.offset == b.active_ptr.offset && a.active_ptr.segment == b.active_ptr.segment &&
           a.window_x == b.window_x && a.window_y == b.window_y && a.display_start == b.display_start &&
           a.max_x == b.max_x && a.max_y == b.max_y && a.font[0] == b.font[0] && a.font[1] == b.font[1];
}

// A requested mode, the virtual page size in pixels and the number of pages. A page takes width /
// 4 * height bytes of each plane, with the width first rounded down to a multiple of 8, and all
// pages together must fit in 65536 bytes.
struct Layout {
    uint16_t mode, width, height, pages;
};

class RefusedLayout : public ShowLayout, public ::testing::WithParamInterface<Layout> {};

TEST_P(RefusedLayout, ReturnsZeroAndLeavesModeStateAndMemoryAlone) {
    // The scroll and the plot move state, panning, Map Mask and memory away from their values
    // after a mode set, so a refusal that came too late would leave traces.
    vga_scroll_to(0, 161, 3);
    vga_plot(5, 7, 99);
    const VgaState before = vga_state;
    // Pixel 5 is in plane 1, so this is the plane that holds the plotted 99.
    const std::vector<uint8_t> plane1(vga_adapter.plane(1), vga_adapter.plane(1) + 65536);
    const uint64_t ticks = vga_adapter.now_ticks();
    // The CRTC registers 0x00 to 0x18.
    uint8_t crtc[25];
    for (int i = 0; i < 25; ++i) crtc[i] = vga_adapter.crtc(i);

    const Layout l = GetParam();
    EXPECT_EQ(vga_init_mode(l.mode, l.width, l.height, l.pages), 0);

    EXPECT_TRUE(same_state(before, vga_state));
    EXPECT_EQ(std::memcmp(plane1.data(), vga_adapter.plane(1), 65536), 0);
    EXPECT_EQ(vga_adapter.now_ticks(), ticks);
    EXPECT_EQ(vga_adapter.misc_output(), 0x63);
    EXPECT_EQ(vga_adapter.sequencer(2), 0x02);  // the plot's Map Mask
    for (int i = 0; i < 25; ++i) EXPECT_EQ(vga_adapter.crtc(i), crtc[i]) << "CRTC " << i;
}

// Several cases would fit in memory and fail on a bound alone: 1304 x 200 needs 65200 bytes and
// 320 x 817 needs 65360. Others are within the bounds and fail on size: two pages of 360 x 400
// need 2 x 36000 = 72000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedLayout,
    ::testing::Values(Layout{8, 320, 200, 1}, Layout{0xFFFF, 320, 200, 1}, Layout{0, 320, 200, 0},
                      Layout{0, 320, 200, 5}, Layout{3, 360, 400, 2},
                      Layout{0, 319, 200, 1},   // rounds down to 312, narrower than the screen
                      Layout{0, 1304, 200, 1},  // wider than 1302
                      Layout{0, 320, 199, 1}, Layout{0, 320, 817, 1},
                      Layout{0, 640, 410, 1},   // 65600 bytes although both sides are in bounds
                      Layout{0, 640, 400, 2},   // 128000 bytes
                      Layout{1, 512, 513, 1},   // 65664 bytes
                      Layout{7, 544, 729, 1}));

// What a mode must give when it gets its default layout. The number of entries in page_offset is
// also the expected page count.
struct DefaultLayout {
    uint16_t mode;
    uint8_t misc_output;
    uint16_t bytes_per_line;
    uint32_t page_size;
    std::vector<uint16_t> page_offset;
    uint8_t horizontal_total, vertical_total, max_scan_line, retrace_end;
};

class DefaultMode : public FreshLibrary, public ::testing::WithParamInterface<DefaultLayout> {};

TEST_P(DefaultMode, LaysOutTheMostPagesAndProgramsTheModeRow) {
    const DefaultLayout& e = GetParam();
    ASSERT_EQ(vga_init_default_mode(e.mode), -1);

    EXPECT_EQ(vga_state.bytes_per_line, e.bytes_per_line);
    EXPECT_EQ(vga_state.page_size, e.page_size);
    ASSERT_EQ(vga_state.page_count, e.page_offset.size());
    for (size_t p = 0; p < e.page_offset.size(); ++p) EXPECT_EQ(vga_state.page_offset[p], e.page_offset[p]);
    // The virtual width equals the screen's, so the window cannot move sideways.
    EXPECT_EQ(vga_state.max_x, 0);
    EXPECT_EQ(vga_state.max_y, mode_table[e.mode].visible_height);

    EXPECT_EQ(vga_adapter.misc_output(), e.misc_output);
    // Chain-4 is off and odd/even addressing disabled, so the four planes share each address and
    // the Map Mask selects among them.
    EXPECT_EQ(vga_adapter.sequencer(4), 0x06);
    EXPECT_EQ(vga_adapter.sequencer(0), 0x03);
    EXPECT_EQ(vga_adapter.sequencer(2) & 0x0F, 0x0F);
    EXPECT_EQ(vga_adapter.crtc(0x00), e.horizontal_total);
    EXPECT_EQ(vga_adapter.crtc(0x06), e.vertical_total);
    // The low five bits are the number of repeats of each row: 0x41 shows a row on two scan lines,
    // 0x40 on one.
    EXPECT_EQ(vga_adapter.crtc(0x09), e.max_scan_line);
    // Bit 7 of this register blocks writes to CRTC registers 0 to 7. It has to be clear while the
    // timings are loaded and set once they are in.
    EXPECT_EQ(vga_adapter.crtc(0x11), e.retrace_end);  // write protection back on
    // The CRTC counts the line offset in words: 80 bytes are 40.
    EXPECT_EQ(vga_adapter.crtc(0x13), e.bytes_per_line / 2);
    EXPECT_EQ(vga_adapter.crtc(0x14), 0x00);
    // With doubleword addressing off in 0x14 and byte mode on in 0x17, the display address
    // advances by one byte for four pixels, the unit in which page offsets and start addresses are
    // computed.
    EXPECT_EQ(vga_adapter.crtc(0x17), 0xE3);
    EXPECT_EQ(vga_adapter.crtc(0x18), 0xFF);  // no split
}

// As many whole pages as fit in 65536 bytes, one after another. Mode 2 has 90 bytes a line and 200
// rows, so 18000 bytes a page, and three pages fit.
INSTANTIATE_TEST_SUITE_P(
    AllModes, DefaultMode,
    ::testing::Values(DefaultLayout{0, 0x63, 80, 16000, {0, 16000, 32000, 48000}, 0x5F, 0xBF, 0x41, 0x8E},
                      DefaultLayout{1, 0x63, 80, 32000, {0, 32000}, 0x5F, 0xBF, 0x40, 0x8E},
                      DefaultLayout{2, 0x67, 90, 18000, {0, 18000, 36000}, 0x6B, 0xBF, 0x41, 0x8E},
                      DefaultLayout{3, 0x67, 90, 36000, {0}, 0x6B, 0xBF, 0x40, 0x8E},
                      DefaultLayout{4, 0xE3, 80, 19200, {0, 19200, 38400}, 0x5F, 0x0D, 0x41, 0x8C},
                      DefaultLayout{5, 0xE3, 80, 38400, {0}, 0x5F, 0x0D, 0x40, 0x8C},
                      DefaultLayout{6, 0xE7, 90, 21600, {0, 21600, 43200}, 0x6B, 0x0D, 0x41, 0x8C},
                      DefaultLayout{7, 0xE7, 90, 43200, {0}, 0x6B, 0x0D, 0x40, 0x8C}));

using DefaultModeNumber = FreshLibrary;

TEST_F(DefaultModeNumber, EightOrMoreIsRefused) {
    // A valid layout with one page comes first, so that the refusal has a known state to leave
    // alone.
    ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    EXPECT_EQ(vga_init_default_mode(8), 0);
    EXPECT_EQ(vga_state.page_count, 1);
}

// Rows are lines of pixels in memory and scan_lines those on the monitor; with doubled rows, 200
// become 400.
struct Timing {
    uint16_t mode;
    int width, rows, scan_lines;
    double hertz;
};

class ModeTiming : public FreshLibrary, public ::testing::WithParamInterface<Timing> {
protected:
    // A member, so that it outlives the test body: the adapter holds a pointer to it.
    LastFrame sink;
};

TEST_P(ModeTiming, DisplaysTheVisibleSizeAtTheModeRefresh) {
    const Timing& t = GetParam();
    vga_adapter.set_sink(&sink);
    ASSERT_EQ(vga_init_default_mode(t.mode), -1);
    // The first wait aligns the clock to a retrace start. The second then spans exactly one frame,
    // and its length in ticks gives the refresh rate.
    vga_wait_retrace();
    const uint64_t start = vga_adapter.now_ticks();
    vga_wait_retrace();
    const double period = static_cast<double>(vga_adapter.now_ticks() - start) / VgaAdapter::ticks_per_second;

    EXPECT_NEAR(1.0 / period, t.hertz, 0.001);
    EXPECT_EQ(sink.width, t.width);
    EXPECT_EQ(sink.height, t.rows);
    EXPECT_EQ(sink.scan_lines, t.scan_lines);
}

INSTANTIATE_TEST_SUITE_P(AllModes, ModeTiming,
                         ::testing::Values(Timing{0, 320, 200, 400, 70.086}, Timing{1, 320, 400, 400, 70.086},
                                           Timing{2, 360, 200, 400, 70.399}, Timing{3, 360, 400, 400, 70.399},
                                           Timing{4, 320, 240, 480, 59.713}, Timing{5, 320, 480, 480, 59.713},
                                           Timing{6, 360, 240, 480, 59.980}, Timing{7, 360, 480, 480, 59.980}));

using ModeSetUp = FreshLibrary;

TEST_F(ModeSetUp, ShowLayoutState) {
    ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    const VgaState& s = vga_state;
    EXPECT_EQ(s.bytes_per_line, 160);
    EXPECT_EQ(s.virtual_height, 400);
    EXPECT_EQ(s.page_count, 1);
    EXPECT_EQ(s.page_offset[0], 0);
    EXPECT_EQ(s.page_size, 64000u);
    EXPECT_EQ(s.shown_page, 0);
    EXPECT_EQ(s.active_page, 0);
    EXPECT_EQ(s.active_ptr.segment, 0xA000);
    EXPECT_EQ(s.active_ptr.offset, 0);
    EXPECT_EQ(s.display_start, 0);
    // 640 - 320: the furthest the window can move to the right.
    EXPECT_EQ(s.max_x, 320);
    EXPECT_EQ(s.max_y, 400);
    EXPECT_EQ(vga_scroll_x(), 0);
    EXPECT_EQ(vga_scroll_y(), 0);
    EXPECT_EQ(vga_adapter.crtc(0x13), 80);
}

TEST_F(ModeSetUp, WidthIsRoundedDownToAMultipleOfEight) {
    // 327 becomes 320, which is 80 bytes and again just as wide as the screen.
    ASSERT_EQ(vga_init_mode(0, 327, 200, 1), -1);
    EXPECT_EQ(vga_state.bytes_per_line, 80);
    EXPECT_EQ(vga_state.max_x, 0);
    EXPECT_EQ(vga_adapter.crtc(0x13), 40);

    // 1303 becomes 1296, or 324 bytes, and 324 x 200 = 64800. The width limit therefore applies
    // after rounding, as 1303 itself is above 1302.
    ASSERT_EQ(vga_init_mode(0, 1303, 200, 1), -1);
    EXPECT_EQ(vga_state.bytes_per_line, 324);
    EXPECT_EQ(vga_state.page_size, 64800u);
}

TEST_F(ModeSetUp, ClearsAllFourPlanesAndRestartsTheLayout) {
    // Leaves four pages, page 3 selected and filled, and the window on page 2, all of which the
    // next mode set has to undo.
    ASSERT_EQ(vga_init_default_mode(0), -1);
    vga_select_page(3);
    vga_clear_page(0xAB);
    vga_scroll_to(2, 0, 5);

    ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    for (int k = 0; k < 4; ++k) {
        const uint8_t* plane = vga_adapter.plane(k);
        EXPECT_EQ(std::count(plane, plane + 65536, 0), 65536) << "plane " << k;
    }
    EXPECT_EQ(vga_state.active_page, 0);
    EXPECT_EQ(vga_state.active_ptr.offset, 0);
    EXPECT_EQ(vga_state.shown_page, 0);
    EXPECT_EQ(vga_state.display_start, 0);
    // Offsets past the new page count are left as they were.
    EXPECT_EQ(vga_state.page_offset[3], 48000);
}

TEST_F(ModeSetUp, FontsAreTheBiosTables) {
    ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    BiosRegisters low;
    // The video BIOS call that returns a font's address in ES:BP. BH selects the font: 3 is the 8
    // x 8 font's first 128 characters and 4 its upper 128.
    low.ax = 0x1130;
    low.bx = 0x0300;
    bios_video(low);
    BiosRegisters high;
    high.ax = 0x1130;
    high.bx = 0x0400;
    bios_video(high);
    // Without this, two null pointers would pass the comparison that follows.
    EXPECT_NE(vga_state.font[0], nullptr);
    EXPECT_EQ(vga_state.font[0], low.es_bp);
    EXPECT_EQ(vga_state.font[1], high.es_bp);
}

// One page of exactly 65536 bytes per plane is accepted, and its page clear covers the whole page.
TEST_F(ModeSetUp, FullWindowPageIsClearedWhole) {
    // 128 x 512 and 256 x 256 bytes both make 65536. That number does not fit in 16 bits, where it
    // becomes 0, so a clear that counted in 16 bits would fill nothing.
    for (const Layout l : {Layout{1, 512, 512, 1}, Layout{0, 1024, 256, 1}}) {
        ASSERT_EQ(vga_init_mode(l.mode, l.width, l.height, l.pages), -1);
        EXPECT_EQ(vga_state.page_size, 65536u);
        vga_clear_page(0x5A);
        for (int k = 0; k < 4; ++k) {
            const uint8_t* plane = vga_adapter.plane(k);
            EXPECT_EQ(std::count(plane, plane + 65536, 0x5A), 65536) << "mode " << l.mode << " plane " << k;
        }
    }
}

}  // namespace
