#include <gtest/gtest.h>

#include <cstring>

#include "held_arrays.h"
#include "platform/machine/console.h"
#include "platform/machine/process.h"
#include "show_screen.h"
#include "scenes/raster.h"
#include "scenes/wave.h"
#include "support/process_exit_status.h"
#include "test_archive.h"

namespace {

// A palette in which every index has its own colour, entry 0 black as in the show's palettes.
struct DistinctPalette {
    uint8_t bytes[768];
    DistinctPalette() {
        for (int i = 0; i < 256; ++i) {
            bytes[3 * i] = static_cast<uint8_t>(i & 63);
            bytes[3 * i + 1] = static_cast<uint8_t>(i >> 2);
            bytes[3 * i + 2] = static_cast<uint8_t>(i == 0 ? 0 : 63 - (i & 63));
        }
    }
};

// The four planes one after the other.
std::vector<uint8_t> all_planes() {
    std::vector<uint8_t> planes;
    for (int k = 0; k < 4; ++k) planes.insert(planes.end(), vga_adapter.plane(k), vga_adapter.plane(k) + 65536);
    return planes;
}

// A picture with a blank margin wider than a row moves in one frame.
std::vector<uint8_t> framed_pixels(int width, int height, int margin) {
    std::vector<uint8_t> pixels = pattern_pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x < margin || x >= width - margin) {
                pixels[y * width + x] = 0;
            }
        }
    }
    return pixels;
}

class WaveShow : public ShowScreen {
protected:
    void SetUp() override {
        ShowScreen::SetUp();
        vga_scroll_to(0, 160, 0);  // as the driver places the window
    }

    bool all_black(const std::vector<uint32_t>& frame) {
        for (uint32_t pixel : frame) {
            if (pixel != 0) {
                return false;
            }
        }
        return true;
    }

    DistinctPalette palette;
};

TEST_F(WaveShow, FadeInEndsWithTheExactPictureCentred) {
    // The logo's size: a row moves at most 8 pixels a frame, less than the margin.
    const int width = 320, height = 140, margin = 10;
    const std::vector<uint8_t> pixels = framed_pixels(width, height, margin);
    TestArchive archive({{"PIC.MAP", picture_file(width, height, pixels)}});
    std::vector<uint32_t> first;
    watcher.on_frame = [&](const Frame& frame) {
        if (first.empty()) {
            first.assign(frame.pixels, frame.pixels + 64000);
        }
    };
    wait_vretrace();
    watcher.count = 0;
    wave_show("pic.map", -1, palette.bytes, 0);

    EXPECT_EQ(watcher.count, 101);
    EXPECT_TRUE(all_black(first));
    EXPECT_EQ(0, std::memcmp(vga_adapter.dac_entry(0), palette.bytes, 768));
    // Centred: x = (640 - 320) / 2 = 160 in the virtual screen, 0 in the window; top (200 - 140) / 2.
    std::vector<uint32_t> expected(64000, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            expected[(30 + y) * 320 + x] = shown_colour(palette.bytes + 3 * pixels[y * width + x]);
        }
    }
    for (int i = 0; i < 64000; ++i) {
        ASSERT_EQ(watcher.last[i], expected[i]) << "x " << i % 320 << " y " << i / 320;
    }
}

TEST_F(WaveShow, AStopMidWaveLeavesThePictureReleased) {
    TestArchive archive({{"PIC.MAP", picture_file(320, 140, framed_pixels(320, 140, 10))}});
    const long held = held_arrays();
    watcher.on_begin = [](uint64_t index) {
        if (index == 50) process_exit(130);
    };
    EXPECT_EQ(process_exit_status([&] { wave_show("pic.map", -1, palette.bytes, 0); }), 130);
    EXPECT_EQ(held_arrays(), held);
}

TEST_F(WaveShow, FadeOutStartsExactAndEndsBlack) {
    const std::vector<uint8_t> pixels = framed_pixels(320, 140, 10);
    TestArchive archive({{"PIC.MAP", picture_file(320, 140, pixels)}});
    wave_show("pic.map", -1, palette.bytes, 0);
    const std::vector<uint32_t> straight = watcher.last;
    std::vector<uint32_t> first;
    watcher.count = 0;
    watcher.on_frame = [&](const Frame& frame) {
        if (first.empty()) {
            first.assign(frame.pixels, frame.pixels + 64000);
        }
    };
    wave_show("pic.map", 1, palette.bytes, 0);

    EXPECT_EQ(watcher.count, 100);
    EXPECT_EQ(first, straight);
    EXPECT_TRUE(all_black(watcher.last));
    const uint8_t black[768] = {};
    EXPECT_EQ(0, std::memcmp(vga_adapter.dac_entry(0), black, 768));
}

// Where each row of the first fade-in frame lands: centre + wave_table[(top + k) mod height] × 100 / 99.
void expect_first_frame_rows(int width, int height, int top_argument, int top) {
    const std::vector<uint8_t> pixels = pattern_pixels(width, height);  // no 0: the row's left end shows
    TestArchive archive({{"PIC.MAP", picture_file(width, height, pixels)}});
    std::vector<int16_t> table(height);
    const int centre = (640 - width) / 2;
    make_wave(table.data(), static_cast<int16_t>(height), static_cast<int16_t>(centre - 2));
    std::vector<int> left_ends;
    bool seen = false;
    FrameWatcher watcher;
    watcher.on_frame = [&](const Frame&) {
        if (seen) {
            return;
        }
        seen = true;
        for (int k = 0; k < height; ++k) {
            int x = 0;
            while (x < 640 && video_pixel(x, top + k) == 0) {
                ++x;
            }
            left_ends.push_back(x);
        }
    };
    vga_adapter.set_sink(&watcher);
    wave_show("pic.map", -1, DistinctPalette().bytes, static_cast<int16_t>(top_argument));
    vga_adapter.set_sink(nullptr);
    ASSERT_EQ(left_ends.size(), static_cast<size_t>(height));
    for (int k = 0; k < height; ++k) {
        const int i = ((top + k) % height + height) % height;
        EXPECT_EQ(left_ends[k], centre + table[i] * 100 / 99) << "row " << k;
    }
}

TEST_F(WaveShow, TableIndexIncludesTop) {
    expect_first_frame_rows(64, 30, 17, 17);
    vga_clear_page(0);
    expect_first_frame_rows(64, 30, 0, 85);
}

TEST_F(WaveShow, PictureTallerThanTheScreenStaysInsideItsTable) {
    // top = (200 - 260) / 2 = -30: the wave index must still be a row of the table.
    expect_first_frame_rows(64, 260, 0, -30);
}

TEST_F(WaveShow, UnusablePicturesSwitchToTextModeAndDrawNothing) {
    const struct {
        const char* what;
        std::vector<PackMember> members;
    } cases[] = {
        {"missing member", {{"OTHER.MAP", picture_file(4, 4, pattern_pixels(4, 4))}}},
        {"no rows", {{"PIC.MAP", picture_file(100, 0, {})}}},
        {"more rows than the wave table", {{"PIC.MAP", picture_file(2, 321, pattern_pixels(2, 321))}}},
    };
    // The switch itself clears the text buffer and loads the font: the planes must hold what it
    // alone makes of the show's fresh screen.
    vga_adapter.reset();
    ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    console_text_mode3();
    const std::vector<uint8_t> switched_only = all_planes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vga_adapter.reset();
        ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
        TestArchive archive(c.members);
        watcher.count = 0;
        wave_show("pic.map", -1, palette.bytes, 0);
        EXPECT_FALSE(vga_adapter.graphics_mode());
        EXPECT_EQ(watcher.count, 0);
        EXPECT_TRUE(all_planes() == switched_only);
    }
}

}  // namespace
