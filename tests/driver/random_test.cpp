#include "driver/random.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/machine/clock.h"
#include "support/fresh_machine.h"

namespace {
struct Range {
    int16_t low;
    int16_t high;
};

// Draws many values of random_below(n) from a fixed seed.
Range draw_range(int16_t n) {
    seed_random();
    Range range = {INT16_MAX, INT16_MIN};
    for (int i = 0; i < 200000; ++i) {
        const int16_t value = random_below(n);
        range.low = std::min(range.low, value);
        range.high = std::max(range.high, value);
    }
    return range;
}

// FreshMachine puts back the clock's start that each test seeds the generator from.
using RandomBelow = FreshMachine;

TEST_F(RandomBelow, StaysBelowItsLimitAndReachesBothEnds) {
    clock_set_start_time(0x5A5A);
    struct Case {
        int16_t n;
        Range expected;
    } cases[] = {{0, {0, 0}}, {1, {0, 0}}, {15, {0, 14}}, {2560, {0, 2559}}, {32767, {0, 32766}}};
    for (const Case& c : cases) {
        const Range range = draw_range(c.n);
        EXPECT_EQ(range.low, c.expected.low) << c.n;
        EXPECT_EQ(range.high, c.expected.high) << c.n;
    }
}

// The seed is the calendar's low 16 bits; the generator's first draw from seed 1 is 16838.
TEST_F(RandomBelow, ScalesTheDrawWithATruncatingDivision) {
    struct Case {
        int16_t n;
        int16_t first;
    } cases[] = {{32767, 16837}, {2560, 1315}, {15, 7}, {-15, -7}, {-32768, -16838}};
    for (const Case& c : cases) {
        clock_set_start_time(0x10001);
        seed_random();
        EXPECT_EQ(random_below(c.n), c.first) << c.n;
    }
}
}  // namespace
