// Time as the program sees it: the machine's own clock, which runs with the adapter's beam.
#pragma once
#include <cstdint>

void clock_sleep_seconds(uint16_t seconds);  // the adapter's raster clock runs on meanwhile

// The real-time clock: the calendar second it was set to, plus the adapter's emulated whole
// seconds since its reset. The host sets it at start-up; a fixed start repeats a run exactly.
uint32_t clock_calendar_seconds();
void clock_set_start_time(uint32_t start);
