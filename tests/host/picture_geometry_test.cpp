/*
 * Pins the integer arithmetic that places a picture in a window or on a screen: fitted rectangles,
 * whole-number scales and enlargement factors. Most tables assume a picture 320 pixels wide shown
 * at 4:3, so one step of scale is 320 x 240 whatever the number of source rows. The edge rows
 * cover areas smaller than one step, odd leftovers and sizes of zero.
 */
#include "platform/host/picture_geometry.h"

#include <gtest/gtest.h>

namespace {

// An area and the rectangle expected in it, as x, y, width and height.
struct FitCase {
    int area_width;
    int area_height;
    PixelRect expected;
};

TEST(FitAspect, BoxesThePictureInAnyAreaShape) {
    // In 1920 x 1080 the height is the limit: 1080 * 4 / 3 = 1440 columns, and half of the 480
    // left over goes to the left. In 3 x 1000 the width is: 2.25 rows become 2, and (1000 - 2) / 2
    // = 499.
    const FitCase cases[] = {
        {1280, 960, {0, 0, 1280, 960}},    // exactly 4:3
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: pillarbox
        {1000, 1000, {0, 125, 1000, 750}},  // square: letterbox
        {801, 600, {0, 0, 800, 600}},      // odd leftover column goes right
        {3, 1000, {0, 499, 3, 2}},
        {1, 1, {0, 0, 1, 1}},              // never empty while there is room
    };
    for (const FitCase& c : cases) {
        const PixelRect rect = fit_aspect(c.area_width, c.area_height, 4.0 / 3.0);
        EXPECT_EQ(rect.x, c.expected.x) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(rect.y, c.expected.y) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(rect.width, c.expected.width) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(rect.height, c.expected.height) << c.area_width << "x" << c.area_height;
    }
    // The one-pixel minimum of the 1 x 1 case doesn't hold here: an area without columns gives an
    // empty rectangle.
    EXPECT_EQ(fit_aspect(0, 600, 4.0 / 3.0).width, 0);
}

// The source's row count isn't passed at all. The height follows from width and aspect: 360 * 3 =
// 1080 columns, and 1080 * 3 / 4 = 810 rows.
TEST(AspectCorrectSize, FollowsTheDisplayAspectNotThePixelCount) {
    EXPECT_EQ(aspect_correct_size(320, 4.0 / 3.0, 4).width, 1280);
    EXPECT_EQ(aspect_correct_size(320, 4.0 / 3.0, 4).height, 960);
    EXPECT_EQ(aspect_correct_size(320, 4.0 / 3.0, 1).height, 240);
    EXPECT_EQ(aspect_correct_size(360, 4.0 / 3.0, 3).width, 1080);
    EXPECT_EQ(aspect_correct_size(360, 4.0 / 3.0, 3).height, 810);
}

TEST(PrescaleFactor, IsTheSmallestMultipleThatReachesTheTarget) {
    // A division rounded up: 1000 / 200 is exactly 5, while 1001 needs 6. A target below the
    // source, or a source of zero, still gives 1.
    const int cases[][3] = {
        // source, target, factor
        {320, 1280, 4}, {200, 960, 5}, {200, 1000, 5}, {200, 1001, 6},
        {320, 320, 1}, {320, 100, 1}, {320, 321, 2}, {0, 100, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prescale_factor(c[0], c[1]), c[2]) << c[0] << " to " << c[1];
    }
}

TEST(ComfortableWindowScale, LeavesRoomOnEveryCommonScreen) {
    // Fitting isn't enough here. 1920 x 1050 would hold four steps, 1280 x 960, but only three are
    // wanted, while 2560 x 1400 takes five, 1200 rows of 1400. An area too small for one step
    // still gives 1.
    const int cases[][3] = {
        // usable width, usable height, scale of the 320-pixel 4:3 picture
        {1920, 1050, 3}, {2560, 1400, 5}, {3840, 2100, 7}, {1366, 740, 2}, {800, 560, 2}, {300, 200, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(comfortable_window_scale(320, 4.0 / 3.0, c[0], c[1]), c[2]) << c[0] << "x" << c[1];
    }
    EXPECT_EQ(comfortable_window_scale(0, 4.0 / 3.0, 1920, 1080), 1);
}

TEST(LargestScaleWithin, TakesTheWholeAreaAndNeverLessThanOne) {
    // No margin is kept, unlike the scale for a window: 1920 x 1080 takes four steps, and one
    // column short of 1280 drops it to three.
    const int cases[][3] = {
        // area width, area height, scale of the 320-pixel 4:3 picture
        {1920, 1080, 4}, {1280, 960, 4}, {1279, 960, 3}, {1600, 1200, 5}, {3840, 2160, 9}, {100, 100, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(largest_scale_within(320, 4.0 / 3.0, c[0], c[1]), c[2]) << c[0] << "x" << c[1];
    }
}

TEST(FitWholeMultiple, CentresTheLargestWholeStepThatFits) {
    // Leftovers are halved and rounded down: 959 x 2000 takes two steps, with (959 - 640) / 2 =
    // 159 and (2000 - 480) / 2 = 760. Below one step the picture is fitted by aspect instead: 200
    // * 4 / 3 rounds to 267, and (300 - 267) / 2 gives 16.
    const FitCase cases[] = {
        {1280, 960, {0, 0, 1280, 960}},       // exactly four steps
        {1920, 1080, {320, 60, 1280, 960}},   // fullscreen: four steps, not 1440 x 1080
        {1000, 700, {180, 110, 640, 480}},
        {959, 2000, {159, 760, 640, 480}},    // a column short of three steps
        {321, 241, {0, 0, 320, 240}},         // the odd leftover goes right and down
        {300, 200, {16, 0, 267, 200}},        // not even one step: as large as it goes
    };
    for (const FitCase& c : cases) {
        const PixelRect rect = fit_whole_multiple(c.area_width, c.area_height, 320, 4.0 / 3.0);
        EXPECT_EQ(rect.x, c.expected.x) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(rect.y, c.expected.y) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(rect.width, c.expected.width) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(rect.height, c.expected.height) << c.area_width << "x" << c.area_height;
    }
}

}  // namespace
