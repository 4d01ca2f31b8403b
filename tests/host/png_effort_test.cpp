#include <gtest/gtest.h>
#include <png.h>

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

Decoded decode(const std::string& path) {
    Decoded decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(image.width * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return decoded;
    decoded.colour_type = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0 ? 3 : 2;
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    decoded.pixels = pixels;
    return decoded;
}

int header_colour_type(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    unsigned char header[26] = {};
    const bool read = file != nullptr && std::fread(header, 1, sizeof header, file) == sizeof header;
    if (file != nullptr) std::fclose(file);
    return read ? header[25] : -1;
}

// A picture of 96 x 64 with the given number of colours in bands, as a frame or a screenshot is.
std::vector<uint32_t> banded(int colours) {
    std::vector<uint32_t> pixels(96 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t band = static_cast<uint32_t>(i / 16 % colours);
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
        EXPECT_EQ(header_colour_type(path), c.colour_type);
        EXPECT_EQ(decode(path).pixels, pixels);
    }
}

TEST(PngEffort, ASmallPictureIsNoLargerThanAFastOne) {
    ScratchDirectory scratch;
    std::vector<uint32_t> pixels(320 * 200);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>((i % 320) * 0x000101 + (i / 320) * 0x010000);
    std::string error;
    ASSERT_TRUE(png_write_rgb((scratch.path() / "fast.png").string(), 320, 200, pixels.data(), error, PngEffort::fast)) << error;
    ASSERT_TRUE(png_write_rgb((scratch.path() / "small.png").string(), 320, 200, pixels.data(), error, PngEffort::small)) << error;
    EXPECT_LT(std::filesystem::file_size(scratch.path() / "small.png"),
              std::filesystem::file_size(scratch.path() / "fast.png"));
}

}  // namespace
