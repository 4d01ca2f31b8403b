// The BIOS's default palette, built from rules rather than kept as a table.
#include "platform/machine/default_palette.h"

static std::array<uint8_t, 768> build_default_palette() {
    std::array<uint8_t, 768> palette{};
    auto set = [&](int entry, int red, int green, int blue) {
        palette[entry * 3] = static_cast<uint8_t>(red);
        palette[entry * 3 + 1] = static_cast<uint8_t>(green);
        palette[entry * 3 + 2] = static_cast<uint8_t>(blue);
    };
    // Text colours: bit 2 red, bit 1 green, bit 0 blue at 42, bit 3 adds 21 to all three; colour 6 is
    // a brown rather than a dark yellow.
    for (int colour = 0; colour < 16; ++colour) {
        const int bright = (colour & 8) ? 21 : 0;
        const int green = (colour == 6) ? 21 : ((colour & 2) ? 42 : 0) + bright;
        set(colour, ((colour & 4) ? 42 : 0) + bright, green, ((colour & 1) ? 42 : 0) + bright);
    }
    const int cube_levels[6] = {0, 12, 25, 38, 51, 63};
    for (int i = 0; i < 216; ++i) set(16 + i, cube_levels[i / 36], cube_levels[i / 6 % 6], cube_levels[i % 6]);
    for (int i = 0; i < 24; ++i) {
        const int level = 2 + i * 61 / 23;
        set(232 + i, level, level, level);
    }
    return palette;
}

const std::array<uint8_t, 768>& default_palette() {
    static const std::array<uint8_t, 768> palette = build_default_palette();
    return palette;
}
