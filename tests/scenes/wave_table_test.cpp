#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/wave.h"

namespace {

TEST(MakeWave, LogoTableOverItsRows) {
    // 320 x 140: amplitude (640 - 320) / 2 - 2 = 158, one period over 140 rows.
    int16_t table[320] = {};
    make_wave(table, 140, 158);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 7);
    EXPECT_EQ(table[2], 14);
    EXPECT_EQ(*std::max_element(table, table + 140), 157);
    EXPECT_EQ(*std::min_element(table, table + 140), -157);
    // Truncation toward zero: the quarter-period entries fall short of the amplitude on both sides.
    EXPECT_EQ(table[35], 157);
    EXPECT_EQ(table[105], -157);
}

TEST(MakeWave, PresentsTable) {
    int16_t table[320] = {};
    make_wave(table, 50, 208);
    EXPECT_EQ(table[1], 26);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[25], 0);  // half a period: sin of a value just off pi truncates to 0
}

TEST(MakeWave, FillsExactlyCountEntries) {
    int16_t table[4] = {99, 99, 99, 99};
    make_wave(table, 2, 100);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 0);
    EXPECT_EQ(table[2], 99);
    make_wave(table, 1, 100);
    EXPECT_EQ(table[0], 0);
}

}  // namespace
