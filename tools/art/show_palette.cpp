/*
 * Converts stored DAC levels to wider colour values, for a whole palette or a single entry.
 */
#include "tools/art/show_palette.h"

#include <cstddef>

#include "platform/machine/dac_level.h"

std::vector<uint8_t> widened_palette(const Palette& palette) {
    std::vector<uint8_t> bytes(sizeof palette.bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = widen_dac_level(palette.bytes[i]);
    }
    return bytes;
}

// Entries are three bytes each, so index 2 starts at byte 6.
uint32_t widened_rgb(const Palette& palette, uint8_t index) { return dac_entry_rgb(palette.bytes + 3 * index); }
