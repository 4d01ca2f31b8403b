// The archive members' byte layouts: a picture (16-bit width and height, then the rows) and the
// font strip (16-bit glyph width and height, then each glyph's rows, glyph after glyph).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/host/png_io.h"

std::vector<uint8_t> encode_picture(const IndexedImage& image);
std::vector<uint8_t> encode_font_strip(const IndexedImage& strip);  // strip: glyphs side by side
// Back to pixels (palette left empty); false when the bytes do not hold what the header says.
bool decode_picture(const std::vector<uint8_t>& bytes, IndexedImage& image);
bool decode_font_strip(const std::vector<uint8_t>& bytes, IndexedImage& strip);
