#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "assets/palette.h"
#include "scenes/bounce_table.h"
#include "scenes/tree.h"
#include "show_screen.h"
#include "test_archive.h"

namespace {

struct View {
    int x, y, split;
};

// What the frames show from the bounce's first step to the end of the scene, one frame each.
std::vector<View> scene_views() {
    int16_t bounce[bounce_table_size];
    fill_bounce_table(bounce);
    std::vector<View> views;
    for (int speed = 1; speed <= 3; ++speed) {
        for (int i = 0; i < 200; i += speed) {
            views.push_back({160, 400 - bounce[i], bounce[i]});
        }
    }
    for (int i = 0; i < 100; i += 3) {
        views.push_back({160, 400 - bounce[i], bounce[i]});
    }
    for (int i = 100; i < 175; i += 2) {
        views.push_back({0, 200, bounce[i]});
    }
    views.push_back({0, 200, 200});
    return views;
}

class TreeScene : public ShowScreen {
protected:
    std::vector<PackMember> show_members() {
        return {{"TREE.MAP", picture_file(160, 130, pattern_pixels(160, 130))},
                {"BRELIK.MAP", picture_file(290, 35, title)}};
    }
    std::vector<uint8_t> title = pattern_pixels(290, 35);
};

TEST_F(TreeScene, EveryStepShowsTheTreeAboveTheSplitAndTheTitleBelow) {
    TestArchive archive(show_members());
    const std::vector<View> views = scene_views();
    ASSERT_EQ(views.size(), 401u + 38u + 1u);
    size_t next = 1;  // step 0 shows what the fade-in left, so the first new picture is step 1
    std::vector<uint32_t> previous;
    watcher.on_frame = [&](const Frame& frame) {
        const std::vector<uint32_t> shown(frame.pixels, frame.pixels + 64000);
        const std::vector<uint32_t> unmoved = expected_screen(160, 200, 200);
        if (next == 1 && shown != unmoved && shown == expected_screen(160, 201, 199)) {
            EXPECT_TRUE(previous == unmoved) << "step 0";
            ++next;
        } else if (next > 1 && next < views.size()) {
            const View& v = views[next];
            EXPECT_TRUE(shown == expected_screen(v.x, v.y, v.split))
                << "step " << next << ": window " << v.x << ", " << v.y << ", split " << v.split;
            ++next;
        }
        previous = shown;
    };
    tree_scene();
    EXPECT_EQ(next, views.size());
}

TEST_F(TreeScene, LeavesTheTitleAtTheBottomOfABlackScreen) {
    TestArchive archive(show_members());
    tree_scene();
    ASSERT_TRUE(vga_adapter.graphics_mode());
    EXPECT_EQ(0, std::memcmp(vga_adapter.dac_entry(0), general_palette.bytes, 768));
    std::vector<uint32_t> expected(64000, 0);
    for (int line = 166; line < 200; ++line) {
        for (int x = 0; x < 290; ++x) {
            expected[line * 320 + 15 + x] = dac_colour(title[(line - 166) * 290 + x]);
        }
    }
    EXPECT_EQ(watcher.last, expected);
    // The copy of rows 0 to 40 ends past the page, in memory the screen never shows: the title's
    // last row, then the blank rows below the title.
    for (int row = 400; row <= 406; ++row) {
        const int source = row - 366;
        std::vector<uint8_t> copied(320, 0);
        if (source < 35) {
            std::copy_n(title.begin() + source * 290, 290, copied.begin() + 15);
        }
        std::vector<uint8_t> held(320);
        for (int x = 0; x < 320; ++x) {
            held[x] = video_pixel(x, row);
        }
        EXPECT_EQ(held, copied) << "row " << row;
    }
}

TEST_F(TreeScene, MissingTitleEndsTheSceneAfterTheTree) {
    TestArchive archive({{"TREE.MAP", picture_file(160, 130, pattern_pixels(160, 130))}});
    tree_scene();
    EXPECT_FALSE(vga_adapter.graphics_mode());
    EXPECT_EQ(video_pixel(240, 275), pattern_pixel(0, 0));  // the tree was shown
    EXPECT_EQ(video_pixel(15, 0), 0);                        // the title never drawn
    // Faded in, one second, and nothing more: no bounce.
    EXPECT_LT(vga_adapter.now(), 3.0);
}

TEST_F(TreeScene, MissingTreeStillBounces) {
    TestArchive archive({{"BRELIK.MAP", picture_file(290, 35, title)}});
    tree_scene();
    EXPECT_FALSE(vga_adapter.graphics_mode());
    // One second, the bounce and the slide (439 frames), two seconds.
    EXPECT_GT(vga_adapter.now(), 3.0 + 439 / 70.1);
}

}  // namespace
