/*
 * Steps a snowflake through its start and its motion one call at a time, with no landscape and no
 * drawing. The fixture fills the wobble table before each test, because move_flake takes the
 * length of each phase step from it. The phase swings up and down while the flake falls, and the
 * column changes only near the top of that swing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "driver/random.h"
#include "platform/machine/clock.h"
#include "scenes/snowflake.h"
#include "support/fresh_machine.h"

namespace {

// FreshMachine puts back the clock's start that a test seeds the generator from.
class SnowflakeMotion : public FreshMachine {
protected:
    void SetUp() override {
        FreshMachine::SetUp();
        fill_wobble_table();
    }
};

TEST_F(SnowflakeMotion, WobbleTableRanges) {
    // The runs mirror each other: entry i equals entry 39 - i.
    struct Range {
        int first, last;
        int16_t value;
    } ranges[] = {{0, 3, 0}, {4, 6, 1}, {7, 10, 2}, {11, 28, 3}, {29, 32, 2}, {33, 35, 1}, {36, 39, 0}};
    for (const Range& range : ranges) {
        for (int i = range.first; i <= range.last; ++i) {
            EXPECT_EQ(wobble_table[i], range.value) << "entry " << i;
        }
    }
    // One entry past the period: sin is just below zero there, and truncates to 0.
    EXPECT_EQ(wobble_table[40], 0);
}

TEST_F(SnowflakeMotion, StartDrawsColumnHeightSpeedAndPhaseInThatOrder) {
    clock_set_start_time(4242);
    seed_random();
    const int16_t x = random_below(280);
    const int16_t above = random_below(2560);
    const int16_t speed = random_below(15);
    const int16_t phase = random_below(38);
    const int16_t next = random_below(32767);

    // Seeding again from the same clock start replays the sequence, so start_flake must meet the
    // five values drawn above in the same order.
    seed_random();
    Snowflake flake{};
    start_flake(&flake);
    EXPECT_EQ(flake.x, x);
    EXPECT_EQ(flake.y, -above);
    EXPECT_EQ(flake.speed, speed + 1);
    EXPECT_EQ(flake.phase, phase);
    EXPECT_EQ(flake.direction, 1);
    EXPECT_EQ(random_below(32767), next) << "four draws, no more";
}

TEST_F(SnowflakeMotion, PhaseCycleFromZero) {
    Snowflake flake{100, 0, 1, 0, 1};
    // Each step is wobble_table[phase] + 1 in the current direction: from 8, where the entry is 2,
    // up to 11, but from 31 up to 34 and from 31 down to 28.
    const std::vector<int16_t> cycle{0,  1,  2,  3,  4,  6,  8,  11, 15, 19, 23, 27, 31, 34, 36, 37,
                                     36, 35, 33, 31, 28, 24, 20, 16, 12, 8,  5,  3,  2,  1,  0};
    std::vector<int16_t> phases{flake.phase};
    int drifts = 0;
    for (int pass = 0; pass < 60; ++pass) {
        const int16_t x = flake.x;
        move_flake(&flake);
        phases.push_back(flake.phase);
        drifts += flake.x - x;
        // The starting phase is stored too, so 30 moves give 31 entries, with 0 at both ends.
        if (pass == 29) {
            EXPECT_EQ(std::vector<int16_t>(phases.begin(), phases.end()), cycle);
            EXPECT_EQ(drifts, 8);  // phases 31 to 37 and back to 31
        }
    }
    // It repeats every 30 passes.
    EXPECT_EQ(std::vector<int16_t>(phases.begin() + 30, phases.end()), cycle);
    EXPECT_EQ(flake.x, 100 + 16);
    EXPECT_EQ(flake.y, 60 * 2);
}

TEST_F(SnowflakeMotion, DriftWrapsAtColumn280) {
    // The drift follows the phase after the step: 27 alone would not move the column, but 31 takes
    // it from 279 to 280, which wraps to 0.
    Snowflake flake{279, -50, 15, 27, 1};
    move_flake(&flake);  // phase 27 + 4 = 31
    EXPECT_EQ(flake.phase, 31);
    EXPECT_EQ(flake.x, 0);
    EXPECT_EQ(flake.y, -50 + 16);
}

TEST_F(SnowflakeMotion, TurnsAtTheTopOfItsRange) {
    // Phase 37 going up: wobble_table[37] is 0, so it steps to 38 and only then turns.
    Snowflake flake{10, 0, 3, 37, 1};
    move_flake(&flake);
    EXPECT_EQ(flake.phase, 38);
    EXPECT_EQ(flake.direction, -1);
    move_flake(&flake);
    EXPECT_EQ(flake.phase, 37);
    EXPECT_EQ(flake.direction, -1);
    move_flake(&flake);
    EXPECT_EQ(flake.phase, 36);
}

}  // namespace
