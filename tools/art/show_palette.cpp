#include "tools/art/show_palette.h"

#include <cstddef>

namespace {

uint8_t widen(uint8_t level) { return static_cast<uint8_t>((level << 2) | (level >> 4)); }

}  // namespace

std::vector<uint8_t> widened_palette(const Palette& palette) {
    std::vector<uint8_t> bytes(768);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = widen(palette.bytes[i]);
    }
    return bytes;
}

uint32_t widened_rgb(const Palette& palette, uint8_t index) {
    const uint8_t* entry = palette.bytes + 3 * index;
    return static_cast<uint32_t>(widen(entry[0])) << 16 | static_cast<uint32_t>(widen(entry[1])) << 8 |
           widen(entry[2]);
}
