// What the finished frames show with a split line: the window above it, page 0 from row 0 below.
#include "scenes/raster.h"
#include "vga/planar_fixture.h"

namespace {

using SplitFrames = PatternedShowLayout;

TEST_F(SplitFrames, RowsFromTheSplitLineShowThePageTop) {
    for (const int16_t split : {0, 1, 100, 170, 199, 200}) {
        vga_scroll_to(0, 160, 200);
        set_split_line(split);
        wait_vretrace();
        ASSERT_EQ(sink.height, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; x += 7) {
                const uint8_t shown = y < split ? pattern(160 + x, 200 + y) : pattern(x, y - split);
                ASSERT_EQ(sink.at(x, y), distinct_colour(shown)) << "split " << split << " pixel " << x << "," << y;
            }
    }
}

}  // namespace
