// The DAC palette that a BIOS mode set loads: 256 entries of three 6-bit levels.
#pragma once
#include <array>
#include <cstdint>

// 0-15 the sixteen text colours (0 black, 15 white), 16-231 a 6 x 6 x 6 colour cube, 232-255 greys.
const std::array<uint8_t, 768>& default_palette();
