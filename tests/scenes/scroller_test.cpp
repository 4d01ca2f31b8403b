/*
 * Runs the scroller step by step on a small made-up font and reads the result back from video
 * memory. Each step moves the window four pixels and draws the next four-pixel slice of text at
 * its right edge, with a copy 320 pixels to the left. By the time the window wraps from 316 to 0,
 * those copies have filled the columns it then shows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/font.h"
#include "scenes/scroller.h"
#include "show_screen.h"

namespace {

constexpr int glyph_width = 8;
constexpr int glyph_height = 4;

// The values run from 1 to 250, so a drawn pixel is never taken for a blank 0, and pixels near
// each other differ.
uint8_t glyph_pixel(int glyph, int column, int row) {
    return static_cast<uint8_t>(1 + (glyph * glyph_width * glyph_height + row * glyph_width + column) % 250);
}

class ScrollerStep : public ShowScreen {
protected:
    void SetUp() override {
        ShowScreen::SetUp();
        for (int g = 0; g < 34; ++g) {
            for (int r = 0; r < glyph_height; ++r) {
                for (int c = 0; c < glyph_width; ++c) {
                    // The glyphs lie one below the other, each stored row by row.
                    glyphs[(g * glyph_height + r) * glyph_width + c] = glyph_pixel(g, c, r);
                }
            }
        }
        font_glyphs = glyphs;
        font_glyph_width = glyph_width;
        font_glyph_height = glyph_height;
    }
    // The pointer is cleared first because the base class releases the font, and this array is a
    // member of the fixture.
    void TearDown() override {
        font_glyphs = nullptr;  // the fixture's own glyphs: not the loader's to release
        ShowScreen::TearDown();
    }

    uint8_t glyphs[34 * glyph_width * glyph_height];
};

TEST_F(ScrollerStep, TextEntersAtTheRightEdgeAndSurvivesTheWrap) {
    // 45 characters of two slices each: the window wraps from 316 back to 0 on the way.
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ,.-!;'\" abcdefghijk";
    Scroller scroller{0, 360, 0, text.c_str()};
    const int slices = static_cast<int>(text.size()) * 2;
    for (int step = 1; step <= slices + 5; ++step) {
        scroller_step(&scroller);
        ASSERT_EQ(scroller.view_x, step * 4 % 320);
        // A row takes 160 bytes in each plane and a byte offset covers four pixels, hence view_x /
        // 4.
        ASSERT_EQ(vga_state.display_start, 360 * 160 + scroller.view_x / 4);
        // Slice m (from 1) was drawn at step m; the newest is at the window's right edge.
        for (int sx = 0; sx < 320; ++sx) {
            // The screen holds 80 slices. At step 100 the left edge shows slice 21, the left half
            // of character 10, and the right edge slice 100, which is past the text and blank.
            const int m = step - (79 - sx / 4);
            for (int row = 0; row < 40; ++row) {
                uint8_t expected = 0;
                if (m >= 1 && m <= slices && row < glyph_height) {
                    const int glyph = glyph_of(text[(m - 1) / 2]);
                    // Odd slices are the left half of a glyph, even ones the right half.
                    expected = glyph_pixel(glyph, (m - 1) % 2 * 4 + sx % 4, row);
                }
                ASSERT_EQ(video_pixel(scroller.view_x + sx, 360 + row), expected)
                    << "step " << step << ", screen x " << sx << ", row " << row;
            }
        }
    }
    EXPECT_EQ(*scroller.text_cursor, '\0');
}

TEST_F(ScrollerStep, BlankStripsOnceTheTextHasEnded) {
    // The fill of 77 makes the cleared strips visible and would show a write outside them.
    vga_fill_rect(0, 350, 639, 399, 77);
    Scroller scroller{8, 360, 0, ""};
    scroller_step(&scroller);
    // The window moved to 12: the strip at its right edge, 328-331, and its mirror at 8-11.
    for (int row = 350; row < 400; ++row) {
        for (int x = 0; x < 640; ++x) {
            const bool strip = row >= 360 && ((x >= 328 && x < 332) || (x >= 8 && x < 12));
            ASSERT_EQ(video_pixel(x, row), strip ? 0 : 77) << x << ", " << row;
        }
    }
}

TEST_F(ScrollerStep, NoMirrorWhenTheWindowWrapsToZero) {
    // The slice goes to columns 316-319; its mirror would be at x = -4, off the virtual screen.
    Scroller scroller{316, 360, 4, "A"};
    const std::vector<uint8_t> before = all_planes();
    scroller_step(&scroller);
    ASSERT_EQ(scroller.view_x, 0);
    const std::vector<uint8_t> after = all_planes();
    for (int p = 0; p < 4; ++p) {
        for (int offset = 0; offset < 65536; ++offset) {
            // Turns a plane offset back into a pixel: offset 57679 is row 360, byte 79, so planes
            // 0 to 3 hold columns 316 to 319.
            const int x = (offset % 160) * 4 + p;
            const int y = offset / 160;
            const bool slice = x >= 316 && x < 320 && y >= 360 && y < 360 + glyph_height;
            if (!slice) {
                ASSERT_EQ(after[p * 65536 + offset], before[p * 65536 + offset]) << x << ", " << y;
            } else {
                ASSERT_EQ(after[p * 65536 + offset], glyph_pixel(0, 4 + x - 316, y - 360));
            }
        }
    }
    EXPECT_EQ(scroller.glyph_column, 0);
    EXPECT_EQ(*scroller.text_cursor, '\0');
}

}  // namespace
