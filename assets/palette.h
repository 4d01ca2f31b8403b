// 256 DAC entries of red, green, blue 6-bit levels, 768 bytes in entry order.
#pragma once
#include <cstdint>

struct Palette {
    uint8_t bytes[768];
};

extern const Palette general_palette;
extern const Palette logo_palette;
extern const Palette presents_palette;

extern Palette saved_palette;
extern Palette work_palette;
