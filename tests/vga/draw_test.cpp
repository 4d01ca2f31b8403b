// Points, filled rectangles and lines in the active page, read back from the model's planes.
#include <set>
#include <utility>
#include <vector>

#include "planar_fixture.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of page 0 within [0, width) x [0, height) that are not 0.
Pixels lit_pixels(int width, int height) {
    // Colour 0 counts as unlit, so shapes must be drawn in another colour and on a page cleared to
    // 0.
    Pixels lit;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (page0_pixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y)) != 0) lit.insert({x, y});
    return lit;
}

// Both corners are included, and they must come in ascending order: with x1 > x2 or y1 > y2 the
// set is empty.
Pixels rectangle(int x1, int y1, int x2, int y2) {
    Pixels r;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) r.insert({x, y});
    return r;
}

TEST_F(ShowLayout, PlotStoresOnePixelAndPeekReadsItBack) {
    // The first four columns reach each of the planes; the last three end at the right edge, in
    // planes 1 to 3.
    for (uint16_t x : {0, 1, 2, 3, 637, 638, 639}) {
        vga_plot(static_cast<int16_t>(x), 399, 0x1C8);  // only the low byte of the colour is stored
        EXPECT_EQ(page0_pixel(x, 399), 0xC8) << x;
        EXPECT_EQ(vga_peek(static_cast<int16_t>(x), 399), 0xC8) << x;
        // The peek leaves the plane it read in Read Map Select: x = 637 is in plane 1.
        EXPECT_EQ(vga_adapter.graphics(4), x & 3);
        // Each point is erased again, so the check after the loop finds any pixel plotted in a
        // wrong place.
        vga_plot(static_cast<int16_t>(x), 399, 0);
    }
    EXPECT_TRUE(lit_pixels(640, 400).empty());
}

TEST_F(ShowLayout, NegativeXWrapsWithinTheWindow) {
    vga_plot(-4, 0, 9);  // byte 65532 / 4 = 16383 of row 0: row 102, pixel 252 of a 640-wide page
    EXPECT_EQ(vga_adapter.plane(0)[16383], 9);
    // The same byte reached by ordinary coordinates: 102 x 160 + 252 / 4 = 16320 + 63 = 16383.
    EXPECT_EQ(vga_peek(252, 102), 9);
}

// Two opposite corners, both included, in whichever order the case gives them.
struct Fill {
    int16_t x1, y1, x2, y2;
    uint8_t last_mask;  // the Map Mask the fill ends with
};

class FillRect : public ShowLayout, public ::testing::WithParamInterface<Fill> {};

TEST_P(FillRect, FillsExactlyTheRectangleWithEdgeMasks) {
    const Fill& f = GetParam();
    // Just the low byte of 0x107 is stored, so the rectangle is in colour 7.
    vga_fill_rect(f.x1, f.y1, f.x2, f.y2, 0x107);
    // The area read back, 24 x 8, holds the largest case, which reaches pixel 20 of row 7, with
    // room to its right for stray pixels.
    EXPECT_EQ(lit_pixels(24, 8), rectangle(std::min(f.x1, f.x2), std::min(f.y1, f.y2), std::max(f.x1, f.x2),
                                           std::max(f.y1, f.y2)));
    EXPECT_EQ(page0_pixel(f.x1, f.y1), 7);
    // For columns 2 to 5 the left edge mask is 0x0C and the right edge mask 0x03. No whole byte
    // lies between, so the right edge is written last and 0x03 remains. With a middle part, as in
    // columns 1 to 14, that part comes last and leaves 0x0F.
    EXPECT_EQ(vga_adapter.sequencer(2), f.last_mask);
}

INSTANTIATE_TEST_SUITE_P(Corners, FillRect,
                         ::testing::Values(Fill{5, 2, 2, 0, 0x03}, Fill{2, 0, 5, 2, 0x03},
                                           Fill{1, 0, 2, 0, 0x06},  // one byte: 0x0E AND 0x07
                                           Fill{0, 0, 3, 0, 0x0F}, Fill{4, 0, 11, 3, 0x0F},
                                           Fill{3, 0, 4, 1, 0x01},  // two edges, no middle
                                           Fill{1, 1, 14, 3, 0x0F}, Fill{2, 5, 2, 5, 0x04},
                                           Fill{20, 7, 0, 0, 0x0F}));

// The endpoints in drawing order and the pixels expected. These are compared as a set, so their
// order in the list does not matter.
struct Line {
    int16_t x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
};

class LinePixels : public ShowLayout, public ::testing::WithParamInterface<Line> {};

TEST_P(LinePixels, DrawsTheListedPixels) {
    const Line& l = GetParam();
    vga_line(l.x1, l.y1, l.x2, l.y2, 0x0C);
    EXPECT_EQ(lit_pixels(16, 16), Pixels(l.pixels.begin(), l.pixels.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Endpoints, LinePixels,
    ::testing::Values(
        Line{0, 0, 8, 4, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}}},
        Line{8, 4, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}}},
        Line{8, 0, 0, 4, {{8, 0}, {7, 0}, {6, 1}, {5, 1}, {4, 2}, {3, 2}, {2, 3}, {1, 3}, {0, 4}}},
        Line{0, 0, 3, 9, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 8}, {3, 9}}},
        Line{0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        Line{4, 0, 0, 4, {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}},
        Line{2, 3, 2, 3, {{2, 3}}},
        Line{6, 1, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        Line{3, 2, 3, 14, {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8},
                           {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}}},
        Line{13, 5, 4, 5, {{4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}, {12, 5}, {13, 5}}}));

// Pixel i of a sloped line from its top endpoint, in closed form.
Pixels closed_form_line(int xtop, int ytop, int xbottom, int ybottom) {
    // The first endpoint must be the upper one, since a negative dy would turn into a huge
    // unsigned step, and the endpoints must differ, or the division below is by zero.
    const int dy = ybottom - ytop;
    const int adx = std::abs(xbottom - xtop);
    const int sign = xbottom >= xtop ? 1 : -1;
    Pixels p;
    // An exact diagonal belongs to this branch, with x as the axis that advances by one pixel each
    // time.
    if (adx >= dy) {
        // The factor is 65535 here and 65536 for steep lines, and the difference shows in pixels.
        // From (0, 0) to (8, 4) the step is 32767: at i = 1 the sum is 65535 and the row still 0.
        // A step of 32768 would give 65536 and row 1.
        const uint64_t step = uint64_t(dy) * 65535 / adx;
        for (int i = 0; i <= adx; ++i) p.insert({xtop + sign * i, ytop + int((32768 + i * step) / 65536)});
    } else {
        const uint64_t step = uint64_t(adx) * 65536 / dy;
        // The start value 32768 is one half, so positions round to the nearest column. From (0, 0)
        // to (3, 9) the step is 21845: i = 1 gives 54613, column 0, and i = 2 gives 76458, column
        // 1.
        for (int i = 0; i <= dy; ++i) p.insert({xtop + sign * int((32768 + i * step) / 65536), ytop + i});
    }
    return p;
}

TEST_F(ShowLayout, LongLinesFollowTheFractionAccumulatorAndMeetBothEnds) {
    struct Ends {
        int16_t xtop, ytop, xbottom, ybottom;
    };
    // A shallow and a steep line to each side, and an exact diagonal. They are long enough for a
    // small error in the step to add up to a wrong pixel.
    for (const Ends e : {Ends{3, 5, 630, 77}, Ends{630, 0, 1, 399}, Ends{10, 2, 37, 390}, Ends{639, 1, 600, 398},
                         Ends{0, 0, 399, 399}}) {
        // Swapping the endpoints must not change a single pixel, so both directions are compared
        // with the same expected set.
        for (const bool reversed : {false, true}) {
            // The page is used again for each line, and pixels of the one before would count as
            // lit.
            vga_clear_page(0);
            if (reversed)
                vga_line(e.xbottom, e.ybottom, e.xtop, e.ytop, 1);
            else
                vga_line(e.xtop, e.ytop, e.xbottom, e.ybottom, 1);
            const Pixels expected = closed_form_line(e.xtop, e.ytop, e.xbottom, e.ybottom);
            EXPECT_EQ(lit_pixels(640, 400), expected) << e.xtop << "," << e.ytop << " reversed " << reversed;
            // This checks the formula itself: rounding the step down must not make it miss an
            // endpoint.
            EXPECT_TRUE(expected.count({e.xtop, e.ytop}) && expected.count({e.xbottom, e.ybottom}));
        }
    }
}

}  // namespace
