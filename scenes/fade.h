// Faded palettes for the scenes' fades, in the 16-bit signed arithmetic the show was tuned with.
#pragma once
#include <cstdint>

// faded[j] := source[j] × numerator / denominator, truncated toward zero, for all 768 bytes.
void fade_scaled(const uint8_t* source, int16_t numerator, int16_t denominator, uint8_t* faded);

// faded[j] := 63 − step × (63 − source[j]) / steps: white at step 0, source at step = steps.
void fade_from_white(const uint8_t* source, int16_t step, int16_t steps, uint8_t* faded);
