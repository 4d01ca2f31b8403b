// What the finished frames show after window scrolls: byte start, pixel panning and their timing.
#include "planar_fixture.h"

namespace {

class WindowFrames : public PatternedShowLayout {
protected:
    void expect_window(int x0, int y0) {
        ASSERT_EQ(sink.width, 320);
        ASSERT_EQ(sink.height, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(sink.at(x, y), distinct_colour(pattern(x0 + x, y0 + y))) << "frame pixel " << x << "," << y;
    }
};

TEST_F(WindowFrames, ScrollShowsTheOriginFromTheFrameAfterItReturns) {
    struct Origin {
        uint16_t x, y;
    };
    for (const Origin o : {Origin{160, 0}, Origin{161, 3}, Origin{163, 200}, Origin{318, 199}, Origin{2, 1}}) {
        vga_scroll_to(0, 0, 0);
        vga_wait_retrace();
        vga_scroll_to(0, o.x, o.y);
        expect_window(0, 0);  // the frame scanned while it waited still shows the old window
        vga_wait_retrace();
        expect_window(o.x, o.y);
    }
}

}  // namespace
