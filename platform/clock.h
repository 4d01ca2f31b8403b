// Time as the program sees it.
#pragma once
#include <cstdint>

void clock_sleep_seconds(uint16_t seconds);
uint32_t clock_calendar_seconds();
