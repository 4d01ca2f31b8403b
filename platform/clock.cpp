/*
 * Sleeping moves the adapter's emulated time on, not the host's, and a fixed calendar follows it.
 */
#include "platform/clock.h"

#include <ctime>

#include "platform/vga_adapter.h"

namespace {
bool start_fixed = false;
uint32_t start_time = 0;
}  // namespace

void clock_sleep_seconds(uint16_t seconds) {
    vga_adapter.advance_seconds(seconds);
}

uint32_t clock_calendar_seconds() {
    if (start_fixed) {
        // The cast drops the fraction: start 1000000 at 2.9 seconds reads 1000002.
        return start_time + static_cast<uint32_t>(vga_adapter.now());
    }
    return static_cast<uint32_t>(std::time(nullptr));
}

void clock_set_start_time(uint32_t start) {
    start_fixed = true;
    start_time = start;
}
