// Bitmap blits into the active page: every x alignment and width, transparency, 16-bit wrapping.
#include <tuple>
#include <vector>

#include "planar_fixture.h"

namespace {

// Draws small images with vga_blit and vga_blit_masked and reads them back from the adapter's
// planes, so the planar placement itself is tested. Where the surroundings matter, the page is
// first cleared to the background colour, which the images do not contain, so a missing pixel and
// a stray one both show. The last test turns to the 16-bit offset arithmetic and needs no
// background.
constexpr uint8_t background = 0xEE;

std::vector<uint8_t> numbered_image(int width, int height) {
    // The extra byte keeps the vector from being empty at width 0, so data() still points at
    // storage.
    std::vector<uint8_t> image(static_cast<size_t>(width * height) + 1);
    // Values start at 1 and reach 58 for the largest image, 19 x 3 and the extra byte, so none is
    // 0 or 0xEE.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(1 + i);
    return image;
}

class BlitPlacement : public ShowLayout, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(BlitPlacement, EveryImagePixelLandsInPlaceAndNothingElseChanges) {
    const auto [plane_offset, width] = GetParam();
    // 40 is a multiple of 4, so plane_offset is also the plane of the image's left column.
    const int x = 40 + plane_offset;
    const int y = 10;
    const int height = 3;
    vga_clear_page(background);
    const std::vector<uint8_t> image = numbered_image(width, height);
    vga_blit(image.data(), static_cast<int16_t>(x), y, static_cast<int16_t>(width), height);

    for (int py = y - 2; py < y + height + 2; ++py)
        for (int px = x - 8; px < x + width + 8; ++px) {
            const bool inside = px >= x && px < x + width && py >= y && py < y + height;
            const uint8_t expected = inside ? image[(py - y) * width + (px - x)] : background;
            ASSERT_EQ(page0_pixel(static_cast<uint16_t>(px), static_cast<uint16_t>(py)), expected)
                << "pixel " << px << "," << py;
        }
    // Four passes: the walk ends on the plane of the fourth pass.
    EXPECT_EQ(vga_adapter.sequencer(2) & 0x0F, 1 << ((x + 3) & 3));
}

INSTANTIATE_TEST_SUITE_P(AlignmentsAndWidths, BlitPlacement,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Values(0, 1, 2, 3, 4, 5, 7, 16, 19)));

TEST_F(ShowLayout, MaskedBlitSkipsColourZeroOnly) {
    vga_clear_page(background);
    const uint8_t image[] = {0, 1, 0, 255, 0, 0, 0, 0, 7, 0};
    vga_blit_masked(image, 2, 1, 5, 2);
    const uint8_t row0[] = {background, 1, background, 255, background};
    const uint8_t row1[] = {background, background, background, 7, background};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(page0_pixel(static_cast<uint16_t>(2 + c), 1), row0[c]) << c;
        EXPECT_EQ(page0_pixel(static_cast<uint16_t>(2 + c), 2), row1[c]) << c;
    }
}

TEST_F(ShowLayout, MaskedBlitOfZerosChangesNothing) {
    vga_clear_page(background);
    const std::vector<uint8_t> zeros(64, 0);
    vga_blit_masked(zeros.data(), 3, 3, 8, 8);
    const uint8_t* plane = vga_adapter.plane(3);
    // 64000 is 160 x 400, the page's share of one plane; plane 3 holds the blit's first column, x
    // = 3.
    EXPECT_EQ(std::count(plane, plane + 64000, background), 64000);
}

TEST_F(ShowLayout, RowOffsetWrapsAt65536) {
    const uint8_t image[] = {1, 2, 3, 4};
    vga_blit(image, 0, 410, 4, 1);  // 410 x 160 = 65600: byte 64 of the window, row 0 pixel 256
    for (int c = 0; c < 4; ++c) EXPECT_EQ(page0_pixel(static_cast<uint16_t>(256 + c), 0), image[c]);
}

}  // namespace
