/*
 * Checks that pictures written by png_write_rgb come back pixel for pixel through libpng, stored
 * with a palette when they have at most 256 colours and as true colour otherwise, at either
 * effort. Each written picture is looked at twice: the raw header tells how it was stored, the
 * decoded pixels what it holds. Two more tests call as_palette directly and rebuild the colours
 * from its palette and indices, to check the order of entries, the limit and runs of equal pixels.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/png_io.h"
#include "support/scratch_directory.h"

namespace {

struct Decoded {
    int colour_type = -1;  // as the file's header says: 2 colour, 3 palette
    std::vector<uint32_t> pixels;
};

// A failed read returns no pixels, which can't equal a written picture, so the caller's comparison
// fails without a check of its own.
Decoded decode(const std::string& path) {
    Decoded decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    // Chosen between the two read calls, this makes libpng convert whatever the file stores,
    // palette or true colour. On a little-endian machine the bytes B, G, R, A read as 0xAARRGGBB.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(image.width * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return decoded;
    decoded.colour_type = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0 ? 3 : 2;
    // An opaque picture comes back with an alpha of 255; clearing it lets the values compare equal
    // to the 0x00RRGGBB source.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    decoded.pixels = pixels;
    return decoded;
}

int header_colour_type(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // The colour type is at offset 25: 8 bytes of signature, 4 of chunk length, 4 of chunk name, 4
    // each of width and height, and 1 of bit depth come before it. A missing or shorter file gives
    // -1.
    unsigned char header[26] = {};
    const bool read = file != nullptr && std::fread(header, 1, sizeof header, file) == sizeof header;
    if (file != nullptr) std::fclose(file);
    return read ? header[25] : -1;
}

// A picture of 96 x 64 with the given number of colours in bands, as a frame or a screenshot is.
std::vector<uint32_t> banded(int colours) {
    // 6144 pixels in bands of 16 make 384 bands, so even 257 colours all occur; a much smaller
    // picture wouldn't reach the palette's limit.
    std::vector<uint32_t> pixels(96 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t band = static_cast<uint32_t>(i / 16 % colours);
        // The low byte is 3 * band modulo 256, different for bands 0 to 255. Band 256 gives
        // 0x020300, which isn't band 0's black, so the count of colours is exact.
        pixels[i] = band * 0x010203u & 0xFFFFFF;
    }
    return pixels;
}

TEST(PngEffort, EveryWayGivesBackThePictureWithAPaletteWhere256ColoursSuffice) {
    ScratchDirectory scratch;
    const struct {
        const char* what;
        int colours;
        PngEffort effort;
        int colour_type;
    } cases[] = {
        {"a screenshot of the show's colours", 200, PngEffort::small, 3},
        {"a screenshot of as many as a palette holds", 256, PngEffort::small, 3},
        {"a screenshot of one colour more", 257, PngEffort::small, 2},
        {"a frame of a sequence", 200, PngEffort::fast, 3},
        {"a frame of a sequence in more colours", 257, PngEffort::fast, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> pixels = banded(c.colours);
        const std::string path = (scratch.path() / "picture.png").string();
        std::string error;
        ASSERT_TRUE(png_write_rgb(path, 96, 64, pixels.data(), error, c.effort)) << error;
        // Asked of the file itself, since both ways of storing decode to the same pixels.
        EXPECT_EQ(header_colour_type(path), c.colour_type);
        EXPECT_EQ(decode(path).pixels, pixels);
    }
}

TEST(PngEffort, ASmallPictureIsNoLargerThanAFastOne) {
    ScratchDirectory scratch;
    std::vector<uint32_t> pixels(320 * 200);
    // The first row alone has 320 colours, too many for a palette, so the two files differ by
    // effort and not by colour type.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>((i % 320) * 0x000101 + (i / 320) * 0x010000);
    std::string error;
    ASSERT_TRUE(png_write_rgb((scratch.path() / "fast.png").string(), 320, 200, pixels.data(), error, PngEffort::fast)) << error;
    ASSERT_TRUE(png_write_rgb((scratch.path() / "small.png").string(), 320, 200, pixels.data(), error, PngEffort::small)) << error;
    // Equal sizes fail too: the small file must be strictly smaller.
    EXPECT_LT(std::filesystem::file_size(scratch.path() / "small.png"),
              std::filesystem::file_size(scratch.path() / "fast.png"));
}

}  // namespace

// The palette holds each colour once, in the order they first appear, black included; one colour
// more than 256 and there is none.
TEST(AsPalette, EachColourOnceInTheOrderTheyFirstAppearUpTo256) {
    std::vector<uint32_t> colours = {0x000000};
    // The low byte is k itself, so the 255 colours added differ from each other and from black; k
    // = 1 gives 0x020001.
    for (uint32_t k = 1; colours.size() < 256; ++k) colours.push_back(((k * 0x00020000u) ^ k) & 0xFFFFFF);
    std::vector<uint32_t> pixels;
    // 7 and 256 share no factor, so the 768 pixels visit each colour three times, in another order
    // than the list's. The top byte is set to show that it doesn't count as part of the colour.
    for (size_t i = 0; i < 3 * colours.size(); ++i) pixels.push_back(colours[(i * 7) % colours.size()] | 0xFF000000u);
    IndexedImage image;
    ASSERT_TRUE(as_palette(static_cast<int>(pixels.size()), 1, pixels.data(), image));
    // Three bytes for each colour used, with no padding.
    ASSERT_EQ(image.palette.size(), 3 * colours.size());
    std::vector<uint32_t> first_seen;
    for (uint32_t pixel : pixels) {
        const uint32_t colour = pixel & 0xFFFFFF;
        if (std::find(first_seen.begin(), first_seen.end(), colour) == first_seen.end()) first_seen.push_back(colour);
    }
    for (size_t entry = 0; entry < first_seen.size(); ++entry) {
        const uint8_t* rgb = image.palette.data() + 3 * entry;
        EXPECT_EQ(static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]), first_seen[entry]) << entry;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* rgb = image.palette.data() + 3 * image.pixels[i];
        ASSERT_EQ(static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]), pixels[i] & 0xFFFFFF) << i;
    }
    // The 257th colour: the others all have zero in their middle byte.
    pixels.push_back(0x123456);
    EXPECT_FALSE(as_palette(static_cast<int>(pixels.size()), 1, pixels.data(), image));
}

// Runs of one colour of every length, across rows of an odd width: each pixel keeps its colour.
TEST(AsPalette, RunsOfAnyLengthKeepEveryPixel) {
    const int width = 37;
    const int height = 11;
    std::vector<uint32_t> pixels;
    // Run lengths go from 1 to 9, every tenth run is empty, and the colour changes from each run
    // to the next that has pixels. At 37 pixels a row, many runs cross a row's end.
    for (int run = 1; pixels.size() < static_cast<size_t>(width * height); ++run)
        for (int k = 0; k < run % 10 && pixels.size() < static_cast<size_t>(width * height); ++k)
            pixels.push_back(static_cast<uint32_t>(run % 5) * 0x203040u);
    IndexedImage image;
    ASSERT_TRUE(as_palette(width, height, pixels.data(), image));
    EXPECT_EQ(image.palette.size(), 3u * 5);
    ASSERT_EQ(image.pixels.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* rgb = image.palette.data() + 3 * image.pixels[i];
        ASSERT_EQ(static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]), pixels[i]) << i;
    }
}
