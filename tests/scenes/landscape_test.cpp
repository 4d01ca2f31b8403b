/*
 * Draws the ground into a zeroed buffer and checks its outline, shading and lower limit. Index 0
 * means empty, so the surface of a column is its first nonzero row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/landscape.h"

namespace {

class Ground : public ::testing::Test {
protected:
    void SetUp() override { draw_ground(landscape.data()); }

    // Scans from the top, so a larger result means lower ground; an empty column gives -1.
    int surface(int column) const {
        for (int r = 0; r < landscape_rows; ++r) {
            if (landscape[r * landscape_width + column] != 0) {
                return r;
            }
        }
        return -1;
    }

    std::vector<uint8_t> landscape = std::vector<uint8_t>(landscape_bytes, 0);
};

TEST_F(Ground, SurfaceRowsOfTheValley) {
    // The valley runs from row 128 at both edges down to row 159 in the middle.
    struct Range {
        int first, last, row;
    } ranges[] = {{0, 3, 128}, {316, 319, 128}, {4, 6, 129}, {135, 184, 159}};
    for (const Range& range : ranges) {
        for (int x = range.first; x <= range.last; ++x) {
            EXPECT_EQ(surface(x), range.row) << "column " << x;
        }
    }
    EXPECT_EQ(surface(134), 158);
    EXPECT_EQ(surface(185), 158);
}

TEST_F(Ground, EdgeColumnShadesDownTheGreyRamp) {
    std::vector<uint8_t> column;
    for (int r = 0; r < landscape_rows; ++r) {
        column.push_back(landscape[r * landscape_width]);
    }
    std::vector<uint8_t> expected(landscape_rows, 0);
    for (int r = 128; r < 160; ++r) {
        // Two rows share a shade: rows 128 and 129 give 16, row 130 gives 17 and row 159 gives 31.
        expected[r] = static_cast<uint8_t>(16 + (r - 128) / 2);
    }
    EXPECT_EQ(column, expected);
    EXPECT_EQ(column[128], 16);
    EXPECT_EQ(column[159], 31);
}

TEST_F(Ground, NothingBelowTheShownRows) {
    for (int i = landscape_shown_rows * landscape_width; i < landscape_bytes; ++i) {
        ASSERT_EQ(landscape[i], 0) << "byte " << i;
    }
}

}  // namespace
