// A DAC entry as a display shows it: each 6-bit level widened to 8 bits by repeating its top two
// bits below it, so that 0 stays 0 and 63 becomes 255.
#pragma once
#include <cstdint>

constexpr uint8_t widen_dac_level(uint8_t level) { return static_cast<uint8_t>((level << 2) | (level >> 4)); }

// Red, green and blue levels as 0x00RRGGBB.
constexpr uint32_t dac_entry_rgb(const uint8_t* levels) {
    return static_cast<uint32_t>(widen_dac_level(levels[0])) << 16 |
           static_cast<uint32_t>(widen_dac_level(levels[1])) << 8 | widen_dac_level(levels[2]);
}
