#include <gtest/gtest.h>

#include "platform/machine/clock.h"
#include "platform/machine/vga_adapter.h"
#include "support/fresh_machine.h"

namespace {
using MachineClock = FreshMachine;

// The calendar is the start it was set to plus the adapter's emulated seconds, which a sleep moves
// on by whole seconds.
TEST_F(MachineClock, TheCalendarRunsFromItsStartWithTheRasterClock) {
    clock_set_start_time(1000);
    EXPECT_EQ(clock_calendar_seconds(), 1000u);
    clock_sleep_seconds(3);
    EXPECT_DOUBLE_EQ(vga_adapter.now(), 3.0);
    EXPECT_EQ(clock_calendar_seconds(), 1003u);
    clock_set_start_time(0xFFFFFFFFu);  // the calendar wraps as a 32-bit count
    EXPECT_EQ(clock_calendar_seconds(), 2u);
}
}  // namespace
