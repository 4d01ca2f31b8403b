// Faded palettes for the scenes' fades, in the 16-bit signed arithmetic the show was tuned with.
// Both write all 768 bytes of faded and read none of them, so work_palette serves as scratch; they
// touch no adapter register: the caller loads the result.
#pragma once
#include <cstdint>

// faded[j] := source[j] × numerator / denominator, truncated toward zero, for all 768 bytes.
void fade_scaled(const uint8_t* source, int16_t numerator, int16_t denominator, uint8_t* faded);

// faded[j] := 63 − step × (63 − source[j]) / steps: white at step 0, source at step = steps.
void fade_from_white(const uint8_t* source, int16_t step, int16_t steps, uint8_t* faded);
