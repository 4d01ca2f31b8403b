/*
 * Runs the whole snow scene on small archives built in the tests, with a made-up font and a chosen
 * scroll text. The frame watcher acts while the scene runs: at a set frame it pushes a key or ends
 * the process. Afterwards the tests read the split line, the start address, the planes and the
 * number of arrays still held. The fixture first sets up the screen that the scene takes over,
 * since the title on it is scrolled away later.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "assets/font.h"
#include "held_arrays.h"
#include "assets/palette.h"
#include "platform/machine/clock.h"
#include "platform/machine/console.h"
#include "platform/machine/process.h"
#include "scenes/landscape.h"
#include "scenes/raster.h"
#include "scenes/snow.h"
#include "show_screen.h"
#include "test_archive.h"
#include "support/process_exit_status.h"

namespace {

// The landscape allocation can be refused, as a full DOS heap would.
std::size_t refused_allocation = 0;

}  // namespace

// Refuses just the requests whose size equals refused_allocation; 0 turns this off. Other requests
// go to the throwing form, so the count of held arrays includes them.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (refused_allocation != 0 && size == refused_allocation) {
        return nullptr;
    }
    // The function is noexcept, so an exception leaving it would end the program; it becomes a
    // null result instead.
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

constexpr int glyph_size = 32;

// The values lie between 112 and 121, never 0, and change by one from glyph to glyph, slice to
// slice and row to row, so a slice drawn one place off is noticed.
uint8_t glyph_pixel(int glyph, int column, int row) {
    return static_cast<uint8_t>(112 + (glyph + column / 4 + row) % 10);
}

// The header gives the size of one glyph, while the data holds 34 of them one after the other.
std::vector<uint8_t> font_file() {
    std::vector<uint8_t> glyphs;
    for (int g = 0; g < 34; ++g) {
        for (int r = 0; r < glyph_size; ++r) {
            for (int c = 0; c < glyph_size; ++c) {
                glyphs.push_back(glyph_pixel(g, c, r));
            }
        }
    }
    return picture_file(glyph_size, glyph_size, glyphs);
}

std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

// Puts the ten compare bits together again from three registers and halves them, as the compare
// value counts two scan lines for each screen line. For 200 the registers give 0x90 and bit 8,
// which is 400.
int split_line_now() {
    const int compare = vga_adapter.crtc(0x18) | ((vga_adapter.crtc(0x07) >> 4) & 1) << 8 |
                        ((vga_adapter.crtc(0x09) >> 6) & 1) << 9;
    return compare / 2;
}

// Counts bytes of one plane, so a row is 160 and a step of four pixels is 1.
int start_address_now() { return vga_adapter.crtc(0x0C) << 8 | vga_adapter.crtc(0x0D); }

class SnowScene : public ShowScreen {
protected:
    // The screen as the tree scene hands it over: no split, window (0, 200), the title in rows 366-406.
    void SetUp() override {
        ShowScreen::SetUp();
        clock_set_start_time(1'000'000);
        vga_palette_load(general_palette.bytes, 0, 255, 0);
        set_split_line(200);
        vga_scroll_to(0, 0, 200);
        vga_blit(title.data(), 0, 366, 320, 41);
    }
    void TearDown() override {
        // The variable outlives the test, so a refusal left on would reach the tests after it.
        refused_allocation = 0;
        ShowScreen::TearDown();
    }

    std::vector<PackMember> members(const std::string& scroll) {
        return {{"FONT.MAP", font_file()}, {"SCROLL.TXT", text(scroll)}};
    }

    std::vector<uint8_t> title = pattern_pixels(320, 41);
};

TEST_F(SnowScene, AWaitingKeyStopsItBeforeTheFirstPass) {
    TestArchive archive(members("SNOW\r\n"));
    // The key is there before the scene starts. The ground is still drawn, but the split stays at
    // 200.
    keyboard_push('x');
    snow_scene();
    std::vector<uint8_t> ground(landscape_bytes, 0);
    draw_ground(ground.data());
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(video_pixel(x, y), ground[y * 320 + x]) << x << ", " << y;
        }
    }
    EXPECT_EQ(split_line_now(), 200);
    // The scene only looks for a key and leaves it in the queue for whoever runs next.
    EXPECT_TRUE(console_key_waiting());
    EXPECT_EQ(font_glyphs, nullptr);
}

TEST_F(SnowScene, AKeyDuringTheRiseEndsItHalfWayUp) {
    TestArchive archive(members("SNOW\r\n"));
    watcher.on_begin = [&](uint64_t) {
        // The count grows when a frame is finished, so the key arrives after 100 whole frames, in
        // the middle of the rise.
        if (watcher.count == 100) {
            keyboard_push('x');
        }
    };
    snow_scene();
    const int split = split_line_now();
    // The split rises from 200 to 40; a value strictly between them shows that the rise was cut
    // short.
    EXPECT_GT(split, 40);
    EXPECT_LT(split, 200);
    // The window's first row is 400 - split, so the part above the split always ends at row 399: a
    // split of 40 puts the window at row 360.
    EXPECT_EQ(start_address_now(), (400 - split) * 160);
    // The pass under way is finished, no more: two raise steps of two frames each.
    EXPECT_LE(watcher.count, 100 + 4);
    EXPECT_TRUE(console_key_waiting());
    EXPECT_EQ(font_glyphs, nullptr);
}

TEST_F(SnowScene, AKeyWhileScrollingEndsItWithinAPass) {
    // A glyph of 32 pixels takes eight slices, so 300 characters need 2400 steps and the text is
    // still running at frame 500.
    TestArchive archive(members(std::string(300, 'Q')));
    watcher.on_begin = [&](uint64_t) {
        if (watcher.count == 500) {
            keyboard_push('x');
        }
    };
    snow_scene();
    EXPECT_EQ(split_line_now(), 40);
    // A pass of the scroll phase has four scroller steps, one frame each.
    EXPECT_LE(watcher.count, 500 + 4);
    EXPECT_TRUE(console_key_waiting());
}

TEST_F(SnowScene, TheTextPushesTheTitleOutToTheLeft) {
    TestArchive archive(members("AB"));
    snow_scene();
    // Sixteen slices of text from pass 80 at n = 225 on, the last at n = 150 of pass 84, then a
    // blank one at n = 225 of that pass: 17 steps of 4 pixels.
    EXPECT_EQ(split_line_now(), 40);
    // 17 steps of four pixels move the window to column 68, which is byte 17 of row 360.
    EXPECT_EQ(start_address_now(), 360 * 160 + 68 / 4);
    for (int row = 360; row < 400; ++row) {
        for (int x = 0; x < 68; ++x) {
            uint8_t expected = 0;
            // Two glyphs fill columns 0 to 63 and rows 360 to 391; the blank slice and the rows
            // below the glyphs are 0.
            if (x < 64 && row < 392) {
                expected = glyph_pixel(x / 32, x % 32, row - 360);
            }
            ASSERT_EQ(video_pixel(320 + x, row), expected) << x << ", " << row;
            ASSERT_EQ(video_pixel(x, row), expected) << "mirror " << x << ", " << row;
        }
        for (int x = 68; x < 320; ++x) {
            // What the 17 slices have not overwritten is still the title, with blank rows 360 to
            // 365 above it.
            ASSERT_EQ(video_pixel(x, row), row >= 366 ? title[(row - 366) * 320 + x] : 0);
        }
    }
    // The band above the landscape shows columns 68 to 387: the title's rest, then the text, from
    // the frame that the last step's window begins.
    wait_vretrace();
    for (int line = 0; line < 40; ++line) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(watcher.last[line * 320 + x], dac_colour(video_pixel(68 + x, 360 + line)));
        }
    }
}

TEST_F(SnowScene, FlakesStayInsideTheLandscape) {
    TestArchive archive(members("SNOWFALL"));
    snow_scene();
    // Between the landscape and the scroll band the planes must stay empty; rows 160 to 163 are
    // not part of this check.
    for (int offset = 164 * 160; offset < 360 * 160; ++offset) {
        for (int p = 0; p < 4; ++p) {
            ASSERT_EQ(vga_adapter.plane(p)[offset], 0) << "row " << offset / 160;
        }
    }
    // Row 406 is the title's last, so from row 407 to the end of the plane nothing may be written.
    for (int offset = 407 * 160; offset < 65536; ++offset) {
        for (int p = 0; p < 4; ++p) {
            ASSERT_EQ(vga_adapter.plane(p)[offset], 0) << "offset " << offset;
        }
    }
}

TEST_F(SnowScene, AStopMidSnowLeavesNothingHeldButTheFont) {
    TestArchive archive(members(std::string(300, 'Q')));
    // Taken with the archive already open, so its own arrays are in both counts.
    const long held = held_arrays();
    int frames = 0;
    watcher.on_begin = [&](uint64_t) {
        if (++frames == 200) process_exit(130);
    };
    EXPECT_EQ(process_exit_status(snow_scene), 130);
    release_font();  // the font is the scenes' static state, released by the next load or at the end
    EXPECT_EQ(held_arrays(), held);
}

TEST_F(SnowScene, NoMemoryForTheLandscapeDrawsNothing) {
    TestArchive archive(members("SNOW\r\n"));
    // One plane is enough as a witness: it holds every fourth column, so a drawn landscape would
    // change it.
    const std::vector<uint8_t> plane2(vga_adapter.plane(2), vga_adapter.plane(2) + 65536);
    refused_allocation = landscape_bytes;
    snow_scene();
    EXPECT_EQ(0, std::memcmp(plane2.data(), vga_adapter.plane(2), 65536));
    EXPECT_EQ(split_line_now(), 200);
    EXPECT_EQ(font_glyphs, nullptr);
}

TEST_F(SnowScene, MissingFontOrTextEndsTheProcess) {
    {
        // Each archive has a block of its own, so the first is gone before the second is made.
        TestArchive archive({{"SCROLL.TXT", text("SNOW")}});
        EXPECT_EQ(process_exit_status(snow_scene), 1);
    }
    {
        TestArchive archive({{"FONT.MAP", font_file()}});
        EXPECT_EQ(process_exit_status(snow_scene), 1);
    }
}

}  // namespace
