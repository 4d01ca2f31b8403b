// Time as the program sees it.
#pragma once
#include <cstdint>

void clock_sleep_seconds(uint16_t seconds);  // the adapter's raster clock runs on meanwhile
uint32_t clock_calendar_seconds();           // host time, unless a start time is fixed

// From now on the calendar reads start plus the adapter's emulated whole seconds, so that a
// run can be repeated exactly.
void clock_set_start_time(uint32_t start);
