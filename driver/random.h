// The show's pseudo-random numbers: a 16-bit seed, 15-bit draws.
#pragma once
#include <cstdint>

void seed_random();
int16_t random_below(int16_t n);
