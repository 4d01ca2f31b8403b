/*
 * Calendar time is the start that was set plus the adapter's emulated seconds, their fraction
 * dropped; sleeping moves it on.
 */
#include "platform/machine/clock.h"

#include "platform/machine/vga_adapter.h"

namespace {
uint32_t start_time = 0;
}  // namespace

void clock_sleep_seconds(uint16_t seconds) {
    vga_adapter.advance_seconds(seconds);
}

uint32_t clock_calendar_seconds() {
    return start_time + static_cast<uint32_t>(vga_adapter.now());
}

void clock_set_start_time(uint32_t start) {
    start_time = start;
}
