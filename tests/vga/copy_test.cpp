// Latch copies of whole pages and of rectangles: edge columns, refusals and 16-bit wrapping.
#include <algorithm>
#include <cstring>
#include <vector>

#include "planar_fixture.h"

namespace {

// Paints a known pattern, copies pages or rectangles of it with vga_copy_page and vga_copy_rect,
// and compares the planes. Pattern values run from 1 to 251, so a 0 in a plane marks a byte that
// nothing was painted on or copied to. Accepted copies are checked at the destination and around
// it; refused ones are checked by comparing all four planes with a snapshot taken before the call,
// along with the Map Mask.
uint8_t pattern(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 251 + 1); }

// Rows [0, rows) of the active page, all of the virtual width, in the pattern.
void paint_pattern(int rows) {
    // bytes_per_line counts bytes in one plane, and each holds every fourth pixel: 160 bytes make
    // a row of 640 pixels.
    const int width = vga_state.bytes_per_line * 4;
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) row[x] = pattern(x, y);
        // The blit goes to the active page, so a test that wants the pattern elsewhere selects
        // that page first.
        vga_blit(row.data(), 0, static_cast<int16_t>(y), static_cast<int16_t>(width), 1);
    }
}

std::vector<uint8_t> all_planes() {
    std::vector<uint8_t> bytes(4 * 65536);
    for (int k = 0; k < 4; ++k) std::memcpy(bytes.data() + k * 65536, vga_adapter.plane(k), 65536);
    return bytes;
}

TEST_F(FourPages, CopyPageCopiesOneWholePage) {
    paint_pattern(200);
    vga_copy_page(0, 2);
    for (int k = 0; k < 4; ++k) {
        const uint8_t* plane = vga_adapter.plane(k);
        // Page 2 starts at 2 x 16000 = 32000. The two counts below prove that pages 1 and 3, and
        // the bytes past the last page, stayed 0.
        EXPECT_EQ(std::memcmp(plane, plane + 32000, 16000), 0) << "plane " << k;
        EXPECT_EQ(std::count(plane + 16000, plane + 32000, 0), 16000);
        EXPECT_EQ(std::count(plane + 48000, plane + 65536, 0), 65536 - 48000);
    }
    // A latch copy works with the Bit Mask cleared. It has to be 0xFF again afterwards, or later
    // drawing would take its bits from the latches and not from the colour written.
    EXPECT_EQ(vga_adapter.graphics(8), 0xFF);
}

TEST_F(FourPages, CopyPageRefusesSamePageAndPagesOutOfRange) {
    paint_pattern(200);
    vga_plot(0, 0, 1);  // leaves Map Mask 0x01, which a refused copy must not change
    const std::vector<uint8_t> before = all_planes();
    // One pair names the same page twice; the others have 4, one past the last page, or -1 as
    // source or destination.
    for (const auto& [from, to] : {std::pair{1, 1}, {4, 0}, {0, 4}, {-1, 0}, {2, -1}}) {
        vga_copy_page(static_cast<int16_t>(from), static_cast<int16_t>(to));
        EXPECT_EQ(all_planes(), before) << from << " to " << to;
        EXPECT_EQ(vga_adapter.sequencer(2), 0x01);
    }
}

TEST_F(ShowLayout, CopyPageRefusesEveryCallWithOnePage) {
    paint_pattern(4);
    const std::vector<uint8_t> before = all_planes();
    vga_copy_page(0, 0);
    vga_copy_page(0, 1);
    EXPECT_EQ(all_planes(), before);
}

// A source rectangle with both corners included, and the top left corner of its copy. In each case
// dx and x1 have the same remainder modulo 4, because latches move bytes within their own plane.
struct Rect {
    int16_t x1, y1, x2, y2, dx, dy;
    uint8_t last_mask;
};

class CopyRect : public ShowLayout, public ::testing::WithParamInterface<Rect> {};

TEST_P(CopyRect, ReproducesTheRectangleAndNothingAroundIt) {
    const Rect& r = GetParam();
    // Sixteen rows cover the tallest source, rows 0 to 15, and end well above the first
    // destination row, 100, so the surroundings there are still 0.
    paint_pattern(16);
    EXPECT_NE(vga_copy_rect(0, r.x1, r.y1, r.x2, r.y2, 0, r.dx, r.dy), 0);
    const int w = r.x2 - r.x1 + 1;
    const int h = r.y2 - r.y1 + 1;
    // The margin is one row above and below and four pixels, a full byte column, at each side; a
    // wrong edge mask would spill into it.
    for (int y = r.dy - 1; y <= r.dy + h; ++y)
        for (int x = r.dx - 4; x < r.dx + w + 4; ++x) {
            const bool inside = x >= r.dx && x < r.dx + w && y >= r.dy && y < r.dy + h;
            const uint8_t expected = inside ? pattern(x - r.dx + r.x1, y - r.dy + r.y1) : 0;
            ASSERT_EQ(page0_pixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y)), expected) << x << "," << y;
        }
    EXPECT_EQ(vga_adapter.graphics(8), 0xFF);
    // The mask tells which part was copied last. Pixels 3 to 4 have a left edge of 0x08 and a
    // right edge of 0x01 with no middle, so 0x01 remains; where whole bytes lie between, the
    // middle comes last and leaves 0x0F.
    EXPECT_EQ(vga_adapter.sequencer(2), r.last_mask);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, CopyRect,
                         ::testing::Values(Rect{5, 0, 6, 0, 9, 100, 0x06},    // one byte column
                                           Rect{0, 1, 7, 3, 16, 100, 0x0F},   // whole bytes only
                                           Rect{1, 0, 14, 2, 33, 100, 0x0F},  // both edges and a middle
                                           Rect{3, 2, 4, 5, 103, 100, 0x01},  // both edges, no middle
                                           Rect{2, 0, 11, 9, 6, 120, 0x0F},   // left edge and middle
                                           Rect{4, 3, 13, 3, 40, 200, 0x0F},  // right edge, then the middle
                                           Rect{0, 0, 0, 15, 600, 300, 0x01}));

TEST_F(FourPages, CopyRectBetweenPagesAndWithinOne) {
    vga_select_page(1);
    paint_pattern(8);
    // Columns 2 to 9 go to 6 and then to 10; all three starts are 2 modulo 4. The second copy
    // stays in page 1 but lands at row 40, clear of the source rows 0 to 7.
    EXPECT_NE(vga_copy_rect(1, 2, 0, 9, 7, 3, 6, 20), 0);
    EXPECT_NE(vga_copy_rect(1, 2, 0, 9, 7, 1, 10, 40), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(plane_pixel(48000, static_cast<uint16_t>(6 + x), static_cast<uint16_t>(20 + y)), pattern(2 + x, y));
            EXPECT_EQ(plane_pixel(16000, static_cast<uint16_t>(10 + x), static_cast<uint16_t>(40 + y)), pattern(2 + x, y));
        }
}

TEST_F(ShowLayout, CopyRectRefusalsReturnZeroAndTouchNothing) {
    paint_pattern(4);
    vga_plot(1, 0, pattern(1, 0));  // Map Mask 0x02, left as it is by a refused copy
    const std::vector<uint8_t> before = all_planes();
    struct Call {
        int16_t source, x1, destination, dx;
    };
    // In order: x1 and dx in different planes, twice; source page 1 and destination page 1 where
    // only page 0 exists; and a negative source page.
    for (const Call c : {Call{0, 1, 0, 2}, Call{0, 0, 0, 3}, Call{1, 0, 0, 0}, Call{0, 0, 1, 0}, Call{-1, 0, 0, 0}}) {
        EXPECT_EQ(vga_copy_rect(c.source, c.x1, 0, 7, 3, c.destination, c.dx, 50), 0);
        EXPECT_EQ(all_planes(), before);
        EXPECT_EQ(vga_adapter.sequencer(2), 0x02);
    }
}

TEST_F(ShowLayout, CopyRectRunsOnPastTheLastRow) {
    paint_pattern(41);
    EXPECT_NE(vga_copy_rect(0, 0, 0, 319, 40, 0, 0, 366), 0);
    // Rows 400 to 406 are the plane bytes after the virtual screen (406 x 160 still fits in 16 bits).
    for (int y = 366; y <= 406; ++y)
        for (int x : {0, 1, 2, 3, 157, 318, 319})
            ASSERT_EQ(page0_pixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y)), pattern(x, y - 366)) << y;
}

TEST_F(ShowLayout, NegativeDestinationXWraps) {
    paint_pattern(1);
    EXPECT_NE(vga_copy_rect(0, 0, 0, 3, 0, 0, -4, 1), 0);
    // Row 1 starts at byte 160, and the four pixels share one byte address, one in each plane.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(vga_adapter.plane(k)[160 + 16383], pattern(k, 0));  // 65532 / 4
}

}  // namespace
