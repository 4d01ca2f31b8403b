#include "platform/screens/terminal_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char half_block[] = "\xE2\x96\x80";

size_t occurrences(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Cells written: each is a half block or, when both halves agree, a space (escape sequences
// hold no spaces).
size_t cells_written(const std::string& out) {
    return occurrences(out, half_block) + occurrences(out, " ");
}

struct Picture {
    int width = 32;
    int height = 20;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(32 * 20, 0x204060);
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
};

TEST(TerminalPicture, PlacementKeepsFourThreeInSquareHalfCells) {
    const PixelRect wide = TerminalPicture::placement(4.0 / 3.0, 80, 24);  // 80 x 48 half-cells
    EXPECT_EQ(wide.x, 8);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.width, 64);
    EXPECT_EQ(wide.height, 48);
    const PixelRect tall = TerminalPicture::placement(4.0 / 3.0, 40, 40);  // 40 x 80 half-cells
    EXPECT_EQ(tall.width, 40);
    EXPECT_EQ(tall.height, 30);
    EXPECT_EQ(tall.y % 2, 0);  // starts on a whole cell
}

TEST(TerminalPicture, RedrawsOnlyTheCellsThatChanged) {
    Picture picture;
    TerminalPicture terminal;
    std::string out;
    terminal.draw(picture.pixels.data(), picture.width, picture.height, 4.0 / 3.0, 16, 6, out);
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(cells_written(out), 16u * 6u);  // the first picture writes every cell, border too
    EXPECT_NE(out.find("\x1b[48;2;32;64;96m"), std::string::npos);

    out.clear();
    terminal.draw(picture.pixels.data(), picture.width, picture.height, 4.0 / 3.0, 16, 6, out);
    EXPECT_EQ(out, "");  // nothing changed, nothing written

    // 16 x 6 cells hold a 16 x 12 picture: one pixel of it covers 2 x 1.67 source pixels.
    picture.at(0, 0) = 0xFFFFFF;
    picture.at(1, 0) = 0xFFFFFF;
    out.clear();
    terminal.draw(picture.pixels.data(), picture.width, picture.height, 4.0 / 3.0, 16, 6, out);
    EXPECT_EQ(cells_written(out), 1u);
    EXPECT_EQ(occurrences(out, half_block), 1u);  // the upper half differs from the lower
    EXPECT_EQ(out.find("\x1b[1;1H"), 0u);         // moved to the top-left cell first
}

TEST(TerminalPicture, ASinglePixelStillShowsWhenThePictureShrinks) {
    Picture picture;
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0);
    picture.at(13, 9) = 0xFFFFFF;  // one snowflake
    TerminalPicture terminal;
    std::string out;
    terminal.draw(picture.pixels.data(), picture.width, picture.height, 4.0 / 3.0, 8, 3, out);
    const size_t colours_set = occurrences(out, "\x1b[38;2;") + occurrences(out, "\x1b[48;2;");
    const size_t blacks_set = occurrences(out, "\x1b[38;2;0;0;0m") + occurrences(out, "\x1b[48;2;0;0;0m");
    EXPECT_EQ(colours_set - blacks_set, 1u);
    EXPECT_NE(out.find("\x1b[38;2;16;16;16m"), std::string::npos);  // a 4 x 4 box with one white pixel
}

TEST(TerminalPicture, ANewSizeRedrawsEverything) {
    Picture picture;
    TerminalPicture terminal;
    std::string out;
    terminal.draw(picture.pixels.data(), picture.width, picture.height, 4.0 / 3.0, 16, 6, out);
    out.clear();
    terminal.draw(picture.pixels.data(), picture.width, picture.height, 4.0 / 3.0, 20, 6, out);
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(cells_written(out), 20u * 6u);
}

}  // namespace
