/*
 * Converts palette images to and from byte strings with a four-byte header and one byte per pixel.
 * The decoders accept only input whose length matches its header exactly. Pictures keep their row
 * order, while the font strip is regrouped through font_glyph_byte, which encoder and decoder must
 * share to undo each other. No palette is stored.
 */
#include "tools/art/member_files.h"

#include "assets/font.h"

namespace {

// Low byte first: 320 becomes 0x40 0x01. Bits above the sixteenth are dropped, so larger sizes do
// not survive.
void put_u16(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Reads two bytes unchecked; the decoders test for the four header bytes first.
int get_u16(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; }

}  // namespace

std::vector<uint8_t> encode_picture(const IndexedImage& image) {
    std::vector<uint8_t> bytes;
    put_u16(bytes, image.width);
    put_u16(bytes, image.height);
    bytes.insert(bytes.end(), image.pixels.begin(), image.pixels.end());
    return bytes;
}

bool decode_picture(const std::vector<uint8_t>& bytes, IndexedImage& image) {
    if (bytes.size() < 4) {
        return false;
    }
    image.width = get_u16(bytes, 0);
    image.height = get_u16(bytes, 2);
    // A 320 x 140 picture must be exactly 44804 bytes. On a mismatch the image already has the new
    // width and height but still its old pixels.
    if (bytes.size() != 4 + static_cast<size_t>(image.width) * image.height) {
        return false;
    }
    image.pixels.assign(bytes.begin() + 4, bytes.end());
    image.palette.clear();
    return true;
}

std::vector<uint8_t> encode_font_strip(const IndexedImage& strip) {
    // The strip's width must be a multiple of font_glyph_count, or the columns left over are not
    // encoded.
    const int glyph_width = strip.width / font_glyph_count;
    std::vector<uint8_t> bytes;
    put_u16(bytes, glyph_width);
    put_u16(bytes, strip.height);
    // Sized in advance because the loop stores each byte at a computed position instead of
    // appending.
    bytes.resize(4 + strip.pixels.size());
    for (int g = 0; g < font_glyph_count; ++g) {
        for (int y = 0; y < strip.height; ++y) {
            for (int x = 0; x < glyph_width; ++x) {
                bytes[4 + font_glyph_byte(g, x, y, glyph_width, strip.height)] =
                    strip.pixels[static_cast<size_t>(y) * strip.width + g * glyph_width + x];
            }
        }
    }
    return bytes;
}

bool decode_font_strip(const std::vector<uint8_t>& bytes, IndexedImage& strip) {
    if (bytes.size() < 4) {
        return false;
    }
    const int glyph_width = get_u16(bytes, 0);
    strip.height = get_u16(bytes, 2);
    // The header holds one glyph's width, so the full strip width is rebuilt before the length can
    // be checked.
    strip.width = glyph_width * font_glyph_count;
    if (bytes.size() != 4 + static_cast<size_t>(strip.width) * strip.height) {
        return false;
    }
    strip.pixels.resize(bytes.size() - 4);
    for (int g = 0; g < font_glyph_count; ++g) {
        for (int y = 0; y < strip.height; ++y) {
            for (int x = 0; x < glyph_width; ++x) {
                strip.pixels[static_cast<size_t>(y) * strip.width + g * glyph_width + x] =
                    bytes[4 + font_glyph_byte(g, x, y, glyph_width, strip.height)];
            }
        }
    }
    strip.palette.clear();
    return true;
}
