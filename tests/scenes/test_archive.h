// A small archive of chosen members, written to a temporary file and opened as the show's
// archive for the life of one test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "tools/qirpack/archive_writer.h"

class TestArchive {
public:
    explicit TestArchive(const std::vector<PackMember>& members) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(pack_archive(members, bytes, error)) << error;
        char path[] = "/tmp/vintrell-test-XXXXXX";
        const int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
        path_ = path;
        EXPECT_EQ(archive_open(path_.c_str()), 0);
    }
    ~TestArchive() {
        archive_close();
        std::remove(path_.c_str());
    }
    TestArchive(const TestArchive&) = delete;
    TestArchive& operator=(const TestArchive&) = delete;

private:
    std::string path_;
};

// A picture file: the two sizes, then the pixels as given (which may be fewer than announced).
inline std::vector<uint8_t> picture_file(uint16_t width, uint16_t height, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(width & 0xFF), static_cast<uint8_t>(width >> 8),
                               static_cast<uint8_t>(height & 0xFF), static_cast<uint8_t>(height >> 8)};
    bytes.reserve(bytes.size() + pixels.size());
    for (uint8_t pixel : pixels) {
        bytes.push_back(pixel);
    }
    return bytes;
}

// Pixel (x, y) of a picture whose every pixel differs from its neighbours and none is 0.
inline uint8_t pattern_pixel(int x, int y) {
    return static_cast<uint8_t>(1 + (x * 7 + y * 13) % 255);
}

inline std::vector<uint8_t> pattern_pixels(int width, int height) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(pattern_pixel(x, y));
        }
    }
    return pixels;
}
