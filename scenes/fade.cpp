/*
 * Computes dimmed and whitened copies of a palette byte by byte, multiplying before it divides so
 * that just the final quotient loses a fraction.
 */
#include "scenes/fade.h"

namespace {
constexpr int palette_bytes = 768;
constexpr int16_t full_level = 63;
}  // namespace

void fade_scaled(const uint8_t* source, int16_t numerator, int16_t denominator, uint8_t* faded) {
    for (int j = 0; j < palette_bytes; ++j) {
        const int16_t product = static_cast<int16_t>(source[j] * numerator);
        faded[j] = static_cast<uint8_t>(static_cast<int16_t>(product / denominator));
    }
}

void fade_from_white(const uint8_t* source, int16_t step, int16_t steps, uint8_t* faded) {
    for (int j = 0; j < palette_bytes; ++j) {
        const int16_t product = static_cast<int16_t>(step * static_cast<int16_t>(full_level - source[j]));
        // Source 20 at step 10 of 40: 430 / 40 truncates to 10, giving 53.
        faded[j] = static_cast<uint8_t>(static_cast<int16_t>(full_level - product / steps));
    }
}
