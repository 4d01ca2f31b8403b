#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/vga_adapter.h"

namespace {
// Without a fixed start the calendar is the host's; once fixed it follows the adapter's clock,
// which a sleep moves on by whole seconds.
TEST(ConsoleClock, TheCalendarFollowsTheHostUntilAStartIsFixedThenTheRasterClock) {
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    const uint32_t host = clock_calendar_seconds();
    EXPECT_GE(host, before);
    EXPECT_LE(host, static_cast<uint32_t>(std::time(nullptr)));

    vga_adapter.reset();
    clock_set_start_time(1000);
    EXPECT_EQ(clock_calendar_seconds(), 1000u);
    clock_sleep_seconds(3);
    EXPECT_DOUBLE_EQ(vga_adapter.now(), 3.0);
    EXPECT_EQ(clock_calendar_seconds(), 1003u);
    clock_set_start_time(0xFFFFFFFFu);  // the calendar wraps as a 32-bit count
    EXPECT_EQ(clock_calendar_seconds(), 2u);
}
}  // namespace
