// The characters of code page 437, the PC's own character set, as Unicode code points.
#pragma once
#include <cstdint>

// Codes 0x00 and 0x20 are spaces in the cell sense (U+0020), 0xFF the no-break space (U+00A0).
char32_t cp437_character(uint8_t code);
