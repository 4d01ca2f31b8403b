// Pages, window scrolling, retrace waits and the page clear, observed in the model's registers,
// planes and raster clock.
#include <algorithm>

#include "planar_fixture.h"

namespace {

// Scrolls, flips, clears and waits through the library, then reads the outcome from the CRTC and
// attribute registers, vga_state, the planes and the tick counter. A horizontal position is split
// in two: the start address moves the window by whole bytes of four pixels, and the panning
// register holds twice the remaining pixels. Time is the model's own, so waits are compared
// exactly in ticks, and a call that must not wait has to leave the counter unchanged.
constexpr int retrace_start_line = 412;  // mode 0's Vertical Retrace Start

uint16_t start_address() {
    // This is the address the adapter displays from, page offset included, whereas
    // vga_state.display_start is relative to the shown page.
    return static_cast<uint16_t>(vga_adapter.crtc(0x0C) << 8 | vga_adapter.crtc(0x0D));
}

uint64_t frame_ticks() { return static_cast<uint64_t>(vga_adapter.total_lines()) * vga_adapter.line_ticks(); }

// A window origin and what it must give: start = y * 160 + x / 4 and panning = 2 * (x % 4). For
// (163, 0) that is 40 and 6; for (320, 400) it is 64000 + 80 = 64080.
struct Scroll {
    uint16_t x, y;
    uint16_t start;
    uint8_t panning;
};

class ScrollInShowLayout : public ShowLayout, public ::testing::WithParamInterface<Scroll> {};

TEST_P(ScrollInShowLayout, SetsStartAndPanningAndReturnsAtRetraceStart) {
    const Scroll& s = GetParam();
    vga_scroll_to(0, s.x, s.y);
    EXPECT_EQ(start_address(), s.start);
    EXPECT_EQ(vga_adapter.attribute(0x13), s.panning);
    EXPECT_EQ(vga_state.display_start, s.start);
    EXPECT_EQ(vga_state.shown_page, 0);
    EXPECT_EQ(vga_scroll_x(), s.x);
    EXPECT_EQ(vga_scroll_y(), s.y);
    // The wait is part of the scroll, so on return the raster stands on the first line of the
    // retrace.
    EXPECT_EQ(vga_adapter.scan_line(), retrace_start_line);
}

INSTANTIATE_TEST_SUITE_P(Origins, ScrollInShowLayout,
                         ::testing::Values(Scroll{160, 0, 40, 0}, Scroll{161, 0, 40, 2}, Scroll{163, 0, 40, 6},
                                           Scroll{160, 200, 32040, 0}, Scroll{320, 400, 64080, 0},
                                           Scroll{0, 0, 0, 0}));

struct Window {
    uint16_t page, x, y;
};

class RefusedScroll : public ShowLayout, public ::testing::WithParamInterface<Window> {};

TEST_P(RefusedScroll, ReturnsAtOnceWithoutTouchingAnything) {
    // A position with non-zero start and panning, so that a refused call which reset either one
    // would show.
    vga_scroll_to(0, 5, 9);
    const uint64_t ticks = vga_adapter.now_ticks();
    const VgaState before = vga_state;
    const uint8_t panning = vga_adapter.attribute(0x13);

    vga_scroll_to(GetParam().page, GetParam().x, GetParam().y);
    EXPECT_EQ(vga_adapter.now_ticks(), ticks);
    EXPECT_EQ(start_address(), 9 * 160 + 1);
    EXPECT_EQ(vga_adapter.attribute(0x13), panning);
    EXPECT_EQ(vga_state.display_start, before.display_start);
    EXPECT_EQ(vga_state.shown_page, before.shown_page);
    EXPECT_EQ(vga_scroll_x(), 5);
    EXPECT_EQ(vga_scroll_y(), 9);
}

// With one page, page 1 is already out of range. Origin (320, 400) is accepted by the scroll cases
// above, so 321 and 401 are the first values past each limit.
INSTANTIATE_TEST_SUITE_P(OutOfRange, RefusedScroll,
                         ::testing::Values(Window{1, 0, 0}, Window{0xFFFF, 0, 0}, Window{0, 321, 0},
                                           Window{0, 0, 401}, Window{0, 0xFFFF, 0}));

// Two pages of 400 x 200: room for the window to move sideways on either page.
class TwoWidePages : public FreshLibrary {
protected:
    // 400 pixels take 100 bytes a line, so page 1 begins at 100 x 200 = 20000. The screen is 320
    // wide, which leaves 80 pixels of sideways movement.
    void SetUp() override {
        FreshLibrary::SetUp();
        ASSERT_EQ(vga_init_mode(0, 400, 200, 2), -1);
        ASSERT_EQ(vga_state.page_offset[1], 20000);
    }
};

TEST_F(TwoWidePages, ScrollAddsThePageOffset) {
    vga_scroll_to(1, 7, 3);
    EXPECT_EQ(start_address(), 20000 + 3 * 100 + 1);
    EXPECT_EQ(vga_adapter.attribute(0x13), 6);
    // The state keeps 301, without the page's 20000; that lets a page flip reuse the same window
    // position on another page.
    EXPECT_EQ(vga_state.display_start, 3 * 100 + 1);
    EXPECT_EQ(vga_shown_page(), 1);
}

TEST_F(TwoWidePages, ShowPageKeepsWindowAndPanningAndWaitsOnlyWhenAsked) {
    vga_scroll_to(1, 7, 3);
    const uint64_t ticks = vga_adapter.now_ticks();
    // The second argument 0 asks for no wait, so the flip takes no ticks at all.
    vga_show_page(0, 0);
    EXPECT_EQ(vga_adapter.now_ticks(), ticks);
    EXPECT_EQ(start_address(), 3 * 100 + 1);
    EXPECT_EQ(vga_adapter.attribute(0x13), 6);
    EXPECT_EQ(vga_shown_page(), 0);

    vga_show_page(1, 1);
    EXPECT_EQ(start_address(), 20000 + 3 * 100 + 1);
    EXPECT_EQ(vga_shown_page(), 1);
    EXPECT_EQ(vga_adapter.scan_line(), retrace_start_line);
    // The clock has not moved since the scroll returned at a retrace start, so this wait covers
    // exactly one frame.
    EXPECT_EQ(vga_adapter.now_ticks() - ticks, frame_ticks());  // the retrace in progress is waited out

    // Page 2 is one past the last page: the call is ignored even though it asks for a wait.
    vga_show_page(2, 1);
    EXPECT_EQ(vga_shown_page(), 1);
    EXPECT_EQ(start_address(), 20000 + 3 * 100 + 1);
}

TEST_F(FourPages, SelectPageRedirectsDrawing) {
    vga_select_page(2);
    EXPECT_EQ(vga_selected_page(), 2);
    EXPECT_EQ(vga_state.active_ptr.offset, 32000);
    vga_select_page(4);  // page_count: ignored
    EXPECT_EQ(vga_selected_page(), 2);
    EXPECT_EQ(vga_state.active_ptr.offset, 32000);
    vga_plot(1, 0, 77);
    EXPECT_EQ(plane_pixel(32000, 1, 0), 77);
    EXPECT_EQ(page0_pixel(1, 0), 0);
}

TEST_F(FourPages, ClearPageFillsOnlyTheActivePage) {
    vga_select_page(2);
    vga_clear_page(0xC3);
    for (int k = 0; k < 4; ++k) {
        const uint8_t* plane = vga_adapter.plane(k);
        EXPECT_EQ(std::count(plane + 32000, plane + 48000, 0xC3), 16000) << "plane " << k;
        // With the previous count this proves that the bytes before and after page 2 are still 0.
        EXPECT_EQ(std::count(plane, plane + 65536, 0), 65536 - 16000) << "plane " << k;
    }
    // All four planes are enabled together, so one written byte colours four pixels.
    EXPECT_EQ(vga_adapter.sequencer(2) & 0x0F, 0x0F);
}

TEST_F(ShowLayout, WaitRetraceDuringRetraceLastsAWholeFrame) {
    vga_wait_retrace();
    EXPECT_EQ(vga_adapter.scan_line(), retrace_start_line);
    const uint64_t start = vga_adapter.now_ticks();
    vga_wait_retrace();
    EXPECT_EQ(vga_adapter.scan_line(), retrace_start_line);
    EXPECT_EQ(vga_adapter.now_ticks() - start, frame_ticks());
}

TEST_F(ShowLayout, WaitRetraceFromTheDisplayReturnsAtTheComingRetrace) {
    vga_wait_retrace();
    const uint64_t retrace = vga_adapter.now_ticks();
    while (vga_adapter.scan_line() != 100) vga_adapter.port_read(0x3DA);
    vga_wait_retrace();
    EXPECT_EQ(vga_adapter.now_ticks() - retrace, frame_ticks());
}

}  // namespace
