#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "driver/random.h"
#include "platform/machine/clock.h"
#include "scenes/landscape.h"
#include "scenes/raster.h"
#include "scenes/snowflake.h"
#include "show_screen.h"

namespace {

class SnowflakePass : public ShowScreen {
protected:
    void SetUp() override {
        ShowScreen::SetUp();
        fill_wobble_table();
    }

    // The pixels whose planes byte changed, as (x, y) of page 0 over the whole 64 KiB.
    static std::vector<std::pair<int, int>> changed(const std::vector<uint8_t>& before,
                                                    const std::vector<uint8_t>& after) {
        std::vector<std::pair<int, int>> pixels;
        for (int p = 0; p < 4; ++p) {
            for (int offset = 0; offset < 65536; ++offset) {
                if (before[p * 65536 + offset] != after[p * 65536 + offset]) {
                    pixels.push_back({(offset % 160) * 4 + p, offset / 160});
                }
            }
        }
        std::sort(pixels.begin(), pixels.end());
        return pixels;
    }

    uint8_t& ground(int row, int column) { return landscape[row * landscape_width + column]; }

    std::vector<uint8_t> landscape = std::vector<uint8_t>(landscape_bytes, 0);
};

TEST_F(SnowflakePass, ScanLinesWaited) {
    const struct {
        const char* what;
        int16_t y;
        uint64_t lines;
    } cases[] = {{"hidden above the landscape", -100, 4}, {"falling", 40 * 16, 3}};
    for (const auto& c : cases) {
        wait_vretrace();
        for (int i = 0; i < 10; ++i) {
            wait_hblank();
        }
        Snowflake flake{50, c.y, 3, 10, 1};
        const uint64_t start = vga_adapter.now_ticks();
        flake_pass(&flake, landscape.data());
        EXPECT_EQ(vga_adapter.now_ticks() - start, c.lines * vga_adapter.line_ticks()) << c.what;
    }
}

TEST_F(SnowflakePass, HiddenFlakeIsNeitherErasedNorDrawnUntilItReachesTheLandscape) {
    const std::vector<uint8_t> before = all_planes();
    Snowflake flake{50, -20, 8, 10, 1};
    flake_pass(&flake, landscape.data());  // y -20 + 9 = -11: still above
    EXPECT_EQ(flake.y, -11);
    EXPECT_TRUE(changed(before, all_planes()).empty());
    flake_pass(&flake, landscape.data());  // y -2
    flake_pass(&flake, landscape.data());  // y 7: row 0, drawn for the first time
    EXPECT_EQ(flake.y, 7);
    const int c = flake.x + flake.phase;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(video_pixel(c + k, wobble_table[flake.phase + k]), 31 - 8) << k;
    }
}

TEST_F(SnowflakePass, ErasesWithTheLandscapeNotWithWhatIsOnScreen) {
    Snowflake flake{100, 50 * 16, 5, 20, 1};  // phase 20: all three pixels 3 rows down, at row 53
    ground(53, 120) = 200;                     // under the outer pixels only: the middle one is in air
    ground(53, 122) = 202;
    for (int k = 0; k < 3; ++k) {
        vga_plot(static_cast<int16_t>(120 + k), 53, 99);  // another flake drawn over it
    }
    flake_pass(&flake, landscape.data());
    EXPECT_EQ(video_pixel(120, 53), 200);
    EXPECT_EQ(video_pixel(121, 53), 0);
    EXPECT_EQ(video_pixel(122, 53), 202);
    // Moved by wobble_table[20] + 1 = 4 phases and speed + 1 sixteenths; drawn in 31 - speed.
    EXPECT_EQ(flake.phase, 24);
    EXPECT_EQ(flake.y, 50 * 16 + 6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(video_pixel(100 + 24 + k, 50 + wobble_table[24 + k]), 26);
    }
}

TEST_F(SnowflakePass, SettlesOneRowAboveWhereItTouches) {
    const struct {
        const char* what;
        int16_t y, phase;
        bool ground_under_middle;
        int snow_row;
    } cases[] = {
        {"on ground, phase 0", 100 * 16, 0, true, 99},
        {"on ground, phase 20", 100 * 16 + 15, 20, true, 102},
        {"at the bottom, phase 0", 160 * 16, 0, false, 159},
        {"at the bottom, phase 20", 160 * 16, 20, false, 162},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(landscape.begin(), landscape.end(), 0);
        vga_clear_page(0);
        const int r = c.y / 16;
        const int w = wobble_table[c.phase];
        if (c.ground_under_middle) {
            ground(r + w, 41) = 30;
        }
        Snowflake flake{static_cast<int16_t>(40 - c.phase), c.y, 7, c.phase, -1};
        for (int k = 0; k < 3; ++k) {
            vga_plot(static_cast<int16_t>(40 + k), static_cast<int16_t>(r + w), 24);  // last pass's pixels
        }
        // The restart draws a column, then a phase, and nothing else.
        clock_set_start_time(777);
        seed_random();
        const int16_t new_x = random_below(280);
        const int16_t new_phase = random_below(38);
        const int16_t next = random_below(32767);
        seed_random();
        flake_pass(&flake, landscape.data());
        EXPECT_EQ(random_below(32767), next);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(ground(c.snow_row, 40 + k), 16) << k;
            EXPECT_EQ(video_pixel(40 + k, c.snow_row), 16) << k;
            EXPECT_EQ(video_pixel(40 + k, r + w), 24) << "the old flake stays on the screen";
        }
        // It starts again at the top, moved and drawn in the same pass.
        EXPECT_EQ(flake.y, 8);
        EXPECT_EQ(flake.speed, 7);
        EXPECT_EQ(flake.x, (new_x + (flake.phase >= 30 ? 1 : 0)) % 280);
        EXPECT_EQ(flake.phase, new_phase + wobble_table[new_phase] + 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(video_pixel(flake.x + flake.phase + k, wobble_table[flake.phase + k]), 24) << k;
        }
    }
}

TEST_F(SnowflakePass, SnowAboveTheTopRowIsDropped) {
    // A pile that reaches row 0: the new snow would go to row -1, outside the landscape.
    ground(0, 61) = 16;
    const std::vector<uint8_t> landscape_before = landscape;
    const std::vector<uint8_t> before = all_planes();
    Snowflake flake{60, 0, 1, 0, 1};
    flake_pass(&flake, landscape.data());
    EXPECT_EQ(landscape, landscape_before);
    // Only the restarted flake was drawn: nothing went to the wrapped address of row -1.
    std::vector<std::pair<int, int>> drawn;
    for (int k = 0; k < 3; ++k) {
        drawn.push_back({flake.x + flake.phase + k, flake.y / 16 + wobble_table[flake.phase + k]});
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(changed(before, all_planes()), drawn);
}

TEST_F(SnowflakePass, TurningAtPhase38StaysOnItsRow) {
    const std::vector<uint8_t> before = all_planes();
    Snowflake flake{200, 30 * 16, 2, 37, 1};
    flake_pass(&flake, landscape.data());
    ASSERT_EQ(flake.phase, 38);
    ASSERT_EQ(flake.x, 201);  // drifting: its phase is 30 or more
    // Its third pixel reads the wobble one past the period, which keeps it on the flake's row.
    const std::vector<std::pair<int, int>> drawn{{239, 30}, {240, 30}, {241, 30}};
    EXPECT_EQ(changed(before, all_planes()), drawn);
    for (const auto& [x, y] : drawn) {
        EXPECT_EQ(video_pixel(x, y), 29);
    }
}

}  // namespace
