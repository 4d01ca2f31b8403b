#include "driver/random.h"

#include "platform/machine/clock.h"

namespace {
// The linear congruential generator of the C standard's example: 15-bit results.
uint32_t random_state = 1;

int16_t next_random() {
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<int16_t>((random_state >> 16) & 0x7FFF);
}
}  // namespace

void seed_random() {
    random_state = static_cast<uint16_t>(clock_calendar_seconds() & 0xFFFF);
}

int16_t random_below(int16_t n) {
    const int32_t r = next_random();
    return static_cast<int16_t>((r * static_cast<int32_t>(n)) / 32768);
}
