// The scenes on the show's own archive, as the build packs it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "assets/palette.h"
#include "assets/picture.h"
#include "scenes/ending.h"
#include "scenes/raster.h"
#include "scenes/tree.h"
#include "scenes/wave.h"
#include "show_screen.h"

namespace {

const std::string show_archive = std::string(VINTRELL_BUILD_DIR) + "/brelik.qir";

// Each test opens the packed archive anew; the base class closes it in TearDown.
class ShowArchive : public ShowScreen {
protected:
    void SetUp() override {
        ShowScreen::SetUp();
        ASSERT_EQ(archive_open(show_archive.c_str()), 0) << show_archive << " (built with the show)";
    }

    // The picture drawn at (x, y) of the screen in the palette now in the DAC, black elsewhere.
    static std::vector<uint32_t> screen_with(const char* name, int x, int y) {
        Picture picture;
        EXPECT_TRUE(load_picture(name, &picture));
        std::vector<uint32_t> screen(64000, 0);
        for (int r = 0; r < picture.height; ++r) {
            for (int c = 0; c < picture.width; ++c) {
                // Clips the picture to the screen: one placed at y = 166 shows its rows 0 to 33
                // and no more.
                if (y + r >= 0 && y + r < 200 && x + c >= 0 && x + c < 320) {
                    screen[(y + r) * 320 + x + c] = dac_colour(picture.pixels[r * picture.width + c]);
                }
            }
        }
        release_picture(&picture);
        return screen;
    }
};

TEST_F(ShowArchive, WaveInsEndWithThePicturesCentred) {
    const struct {
        const char* name;
        const Palette* palette;
        int x, y;
    } cases[] = {{"qir.map", &logo_palette, 0, 30}, {"pres.map", &presents_palette, 50, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case drew, since the comparison expects black all around the
        // picture.
        vga_clear_page(0);
        vga_scroll_to(0, 160, 0);
        wave_show(c.name, -1, c.palette->bytes, 0);
        // The expected colours come from the DAC as it stands, so this must run before anything
        // loads another palette.
        EXPECT_TRUE(watcher.last == screen_with(c.name, c.x, c.y));
    }
}

TEST_F(ShowArchive, TreeSceneLeavesTheTitleAtTheBottom) {
    tree_scene();
    ASSERT_TRUE(vga_adapter.graphics_mode());
    // The title's rows 0 to 33 on lines 166 to 199, the rest black.
    EXPECT_TRUE(watcher.last == screen_with("brelik.map", 15, 166));
}

TEST_F(ShowArchive, EndingPictureSitsAt10_57) {
    std::vector<uint32_t> held;
    // Keeps a copy of a frame only while all 256 DAC entries equal the show's palette, that is,
    // when the picture stands at full strength between the fades. Each match overwrites the one
    // before, so the last such frame remains.
    watcher.on_frame = [&](const Frame& frame) {
        if (std::memcmp(vga_adapter.dac_entry(0), general_palette.bytes, 768) == 0) {
            held.assign(frame.pixels, frame.pixels + 64000);
        }
    };
    ending_scene();
    // The scene ends with a black DAC, and the expected screen is built from the DAC, so the
    // palette has to be loaded again first.
    vga_palette_load(general_palette.bytes, 0, 255, 0);
    // Without a matching frame there would be nothing to compare.
    ASSERT_FALSE(held.empty());
    EXPECT_TRUE(held == screen_with("ending.map", 10, 57));
}

}  // namespace
