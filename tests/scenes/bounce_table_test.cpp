/*
 * Compares the filled table with known values: it starts at 200, falls to 0 at entries 96 to 103
 * and is back at 200 at entry 199. The fixture refills a zeroed table for each test, so the tests
 * share nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/bounce_table.h"

namespace {

class BounceTable : public ::testing::Test {
protected:
    void SetUp() override { fill_bounce_table(table); }
    int16_t table[bounce_table_size] = {};
};

TEST_F(BounceTable, StartsAtNoSplitAndFallsSlowly) {
    const std::vector<int16_t> first{200, 199, 199, 199, 199, 198, 198, 197, 196, 195};
    EXPECT_EQ(std::vector<int16_t>(table, table + 10), first);
}

TEST_F(BounceTable, BottomAndReturn) {
    EXPECT_EQ(table[95], 1);
    for (int i = 96; i <= 103; ++i) {
        EXPECT_EQ(table[i], 0) << "entry " << i;
    }
    EXPECT_EQ(table[104], 1);
    EXPECT_EQ(table[174], 170);
    EXPECT_EQ(table[199], 200);
}

TEST_F(BounceTable, SlideDownLines) {
    const std::vector<int16_t> slide{0,  0,  1,  2,   3,   5,   7,   10,  13,  16,  20,  24,  28,
                                     33, 37, 42, 48,  53,  59,  65,  71,  77,  83,  89,  96,  102,
                                     108, 114, 121, 127, 133, 139, 144, 150, 155, 160, 165, 170};
    std::vector<int16_t> lines;
    // Every second entry from 100 to 174 makes 38 values, from the bottom up to 170.
    for (int i = 100; i < 175; i += 2) {
        lines.push_back(table[i]);
    }
    EXPECT_EQ(lines, slide);
}

}  // namespace
