/*
 * Checks that enlarging keeps pixels sharp: a whole multiple repeats them unchanged, and other
 * enlargements blend only where two source pixels meet. The source pictures are coloured so that a
 * wrong or mixed neighbour shows in the value itself. sharp_scale sizes the output vector, while
 * sharp_scale_into writes to the caller's rows at a given pitch; the two are compared with each
 * other, and sizes of zero must leave nothing.
 */
#include "platform/host/sharp_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Rows are packed, so width must be that of the image passed: 15 for the enlarged one, 5 for its
// source.
uint32_t at(const std::vector<uint32_t>& image, int width, int x, int y) {
    return image[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

// A different colour for every pixel, so any mix-up of neighbours shows.
std::vector<uint32_t> numbered(int width, int height) {
    std::vector<uint32_t> image;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The row goes into red and the column into blue: x = 2, y = 1 gives 0x100020. Up to
            // 16 rows and columns fit without spilling into another byte.
            image.push_back(static_cast<uint32_t>(y * 16) << 16 | static_cast<uint32_t>(x * 16));
        }
    }
    return image;
}

TEST(SharpScale, AnIntegerMultipleIsPureNearestNeighbour) {
    const std::vector<uint32_t> source = numbered(5, 3);
    std::vector<uint32_t> scaled;
    sharp_scale(source.data(), 5, 3, 15, 6, scaled);
    ASSERT_EQ(scaled.size(), 90u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 15; ++x) {
            EXPECT_EQ(at(scaled, 15, x, y), at(source, 5, x / 3, y / 2)) << x << "," << y;
        }
    }
}

TEST(SharpScale, SmoothsOnlyAcrossTheSeamsOfTheEnlargement) {
    // 320 x 200 to 1280 x 960: columns are an exact multiple (never mixed), rows are enlarged five
    // times and then shrunk, so an output row is a source row or a mix of two neighbouring ones.
    const int width = 320;
    const int height = 200;
    std::vector<uint32_t> source(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Green depends on the column only, red and blue on the row only, so one output pixel
            // tells mixed columns from mixed rows.
            source[static_cast<size_t>(y) * width + x] = (y % 2 ? 0xFF0000u : 0x0000FFu) | (x % 2 ? 0x00FF00u : 0u);
        }
    }
    std::vector<uint32_t> scaled;
    sharp_scale(source.data(), width, height, 1280, 960, scaled);
    ASSERT_EQ(scaled.size(), 1280u * 960u);
    int mixed_rows = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) {
            // Four output columns for each source column; a green between 0 and 0xFF would mean
            // that columns were blended.
            EXPECT_EQ(at(scaled, 1280, x, y) & 0x00FF00u, (x / 4) % 2 ? 0x00FF00u : 0u) << x << "," << y;
        }
        const uint32_t red = at(scaled, 1280, 0, y) >> 16;
        // Source rows have a red of either 0 or 0xFF, so a value in between comes from two rows.
        mixed_rows += red != 0 && red != 0xFF;
    }
    EXPECT_EQ(at(scaled, 1280, 0, 0), source[0]);
    EXPECT_EQ(at(scaled, 1280, 1279, 959), source.back());
    // 960 rows out of 200 source rows enlarged to 1000: at most one mixed row at each seam.
    EXPECT_GT(mixed_rows, 0);
    // 200 rows have 199 seams, so 200 mixed rows would be one too many.
    EXPECT_LT(mixed_rows, height);
}

TEST(SharpScale, IntoLongerRowsWritesTheSamePicturesAndLeavesTheRestOfEachRow) {
    const std::vector<uint32_t> source = numbered(5, 3);
    constexpr uint32_t untouched = 0xABCDEF;
    // A whole multiple, an enlargement that needs blending, and a reduction.
    for (const auto& [width, height] : {std::pair{15, 6}, std::pair{12, 7}, std::pair{4, 2}}) {
        std::vector<uint32_t> whole;
        sharp_scale(source.data(), 5, 3, width, height, whole);
        const size_t pitch = static_cast<size_t>(width) + 3;
        // Three spare pixels end each row and one follows the last, all marked, so a write past
        // the width or past the picture shows up.
        std::vector<uint32_t> rows(pitch * static_cast<size_t>(height) + 1, untouched);
        sharp_scale_into(source.data(), 5, 3, width, height, rows.data(), pitch);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(rows[y * pitch + x], at(whole, width, x, y)) << width << "x" << height << " " << x << "," << y;
            }
            for (size_t x = static_cast<size_t>(width); x < pitch; ++x) {
                EXPECT_EQ(rows[y * pitch + x], untouched) << width << "x" << height << " " << x << "," << y;
            }
        }
        EXPECT_EQ(rows.back(), untouched);
    }
}

TEST(SharpScale, EmptyInputOrOutputGivesNothing) {
    const std::vector<uint32_t> source = numbered(2, 2);
    // Starts with seven old elements, so returning early without clearing the vector would be
    // noticed.
    std::vector<uint32_t> scaled(7, 1);
    sharp_scale(source.data(), 2, 2, 0, 10, scaled);
    EXPECT_TRUE(scaled.empty());
    sharp_scale(source.data(), 0, 2, 10, 10, scaled);
    EXPECT_TRUE(scaled.empty());
}

}  // namespace
