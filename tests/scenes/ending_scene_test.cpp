#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assets/palette.h"
#include "scenes/ending.h"
#include "scenes/raster.h"
#include "show_screen.h"
#include "test_archive.h"
#include "support/process_exit_status.h"

namespace {

uint32_t grey(int level) {
    const uint8_t levels[3] = {static_cast<uint8_t>(level), static_cast<uint8_t>(level),
                               static_cast<uint8_t>(level)};
    return shown_colour(levels);
}

class EndingScene : public ShowScreen {
protected:
    void SetUp() override {
        ShowScreen::SetUp();
        pixels[0] = 32;  // full red in the show's palette: it follows the fade-out exactly
        // What the snow scene leaves: a split, a window elsewhere, a screen full of pixels.
        vga_palette_load(general_palette.bytes, 0, 255, 0);
        vga_fill_rect(0, 0, 639, 399, 20);
        set_split_line(40);
        vga_scroll_to(0, 68, 360);
    }
    std::vector<uint8_t> pixels = pattern_pixels(300, 85);
};

TEST_F(EndingScene, FadesInFromWhiteHoldsAndFadesOut) {
    TestArchive archive({{"ENDING.MAP", picture_file(300, 85, pixels)}});
    std::vector<uint32_t> background, corner;
    size_t white = 0;
    std::vector<uint32_t> faded_in;
    watcher.on_frame = [&](const Frame& frame) {
        background.push_back(frame.pixels[0]);
        corner.push_back(frame.pixels[57 * 320 + 10]);
        if (white == 0 && frame.pixels[0] == grey(63)) {
            white = background.size() - 1;
        }
        if (white != 0 && background.size() - 1 == white + 99) {
            faded_in.assign(frame.pixels, frame.pixels + 64000);
        }
    };
    ending_scene();

    const uint8_t black[768] = {};
    EXPECT_EQ(0, std::memcmp(vga_adapter.dac_entry(0), black, 768));  // the last load

    // The fade-in: black, then white, then one frame a step.
    ASSERT_GT(white, 0u);
    EXPECT_EQ(background[white - 1], 0u);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(background[white + i], grey(63 - i * 63 / 99)) << "fade-in step " << i;
    }
    // Its last step: the picture at (10, 57) in the show's palette, black around it, no split.
    std::vector<uint32_t> expected(64000, 0);
    for (int y = 0; y < 85; ++y) {
        for (int x = 0; x < 300; ++x) {
            expected[(57 + y) * 320 + 10 + x] = shown_colour(general_palette.bytes + 3 * pixels[y * 300 + x]);
        }
    }
    EXPECT_TRUE(faded_in == expected);

    // A three-second hold, then 200 frames of the fade-out down to step 1 (step 0 is the last
    // load, shown after the scene has returned).
    const size_t hold = corner.size() - (white + 100) - 200;
    EXPECT_GE(hold, 210u);
    EXPECT_LE(hold, 211u);
    for (int n = 200; n >= 1; --n) {
        const uint8_t red[3] = {static_cast<uint8_t>(63 * n / 199), 0, 0};
        ASSERT_EQ(corner[corner.size() - n], shown_colour(red)) << "fade-out step " << n;
    }
}

TEST_F(EndingScene, MissingPictureEndsTheProcess) {
    TestArchive archive({{"TREE.MAP", picture_file(300, 85, pixels)}});
    EXPECT_EQ(process_exit_status(ending_scene), 1);
}

}  // namespace
