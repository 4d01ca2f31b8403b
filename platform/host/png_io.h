// PNG files for the art pipeline, screenshots and captured frames (libpng).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // width x height palette indices, row after row
    std::vector<uint8_t> palette;  // 3 bytes (8-bit red, green, blue) per entry, up to 256 entries
};

// The picture's colours (width x height 0x00RRGGBB pixels) as palette and indices, in the order they
// first appear; false when it has more than 256 of them.
bool as_palette(int width, int height, const uint32_t* pixels, IndexedImage& image);

// Reads an 8-bit (or smaller) palette PNG; false with a message in error on failure.
bool png_read_indexed(const std::string& path, IndexedImage& image, std::string& error);
bool png_write_indexed(const std::string& path, const IndexedImage& image, std::string& error);
// How hard the encoder works. Either way a picture of no more than 256 colours is written with a
// palette. A frame of a long sequence is written fast: no filtering and the quickest compression.
// A single picture is made as small as it gets: the best filter per row, the strongest
// compression.
enum class PngEffort { fast, small };

// pixels: width x height values 0x00RRGGBB.
bool png_write_rgb(const std::string& path, int width, int height, const uint32_t* pixels,
                   std::string& error, PngEffort effort = PngEffort::small);
// pixels: width x height values 0xAARRGGBB, alpha 0 fully transparent.
bool png_write_rgba(const std::string& path, int width, int height, const uint32_t* pixels,
                    std::string& error);
