/*
 * Loads pictures from made-up archives and checks size, pixels and outcome. A good load returns
 * true and hands over pixels that the caller gives back with release_picture, which sets the
 * pointer to null; a failed load returns false and leaves pixels null. Member names match in
 * either case, as qir.map finds QIR.MAP.
 */
#include <gtest/gtest.h>

#include "../scenes/test_archive.h"
#include "assets/picture.h"

namespace {

TEST(LoadPicture, ReadsHeaderAndPixelsOfTheLogoSize) {
    const std::vector<uint8_t> pixels = pattern_pixels(320, 140);
    const std::vector<uint8_t> file = picture_file(320, 140, pixels);
    ASSERT_EQ(file.size(), 44804u);
    TestArchive archive({{"QIR.MAP", file}, {"OTHER.MAP", picture_file(1, 1, {9})}});
    Picture picture;
    ASSERT_TRUE(load_picture("qir.map", &picture));
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 140);
    EXPECT_EQ(std::vector<uint8_t>(picture.pixels, picture.pixels + 44800), pixels);
    release_picture(&picture);
    EXPECT_EQ(picture.pixels, nullptr);
}

TEST(LoadPicture, EmptyPictureLoads) {
    TestArchive archive({{"EMPTY.MAP", picture_file(0, 5, {})}});
    Picture picture;
    ASSERT_TRUE(load_picture("EMPTY.MAP", &picture));
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(picture.height, 5);
    // A picture of 0 x 5 has no pixels but is still released like the others.
    release_picture(&picture);
}

// The two large sizes break one limit each: 256 * 257 = 65792 pixels is over 65535, while 40000 x
// 1 stays below that but its width is above 32767.
TEST(LoadPicture, FailuresHoldNothing) {
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        // The stream runs on past the member, so only a member at the end of the file runs short.
        {"shorter than announced", picture_file(200, 200, std::vector<uint8_t>(10, 5))},
        {"header cut short", {0x10}},
        {"over 65535 pixels", picture_file(256, 257, std::vector<uint8_t>(256 * 257, 1))},
        {"width past signed 16 bits", picture_file(40000, 1, std::vector<uint8_t>(40000, 1))},
    };
    for (const auto& c : cases) {
        TestArchive archive({{"A.MAP", picture_file(1, 1, {1})}, {"BAD.MAP", c.file}});
        Picture picture;
        EXPECT_FALSE(load_picture("bad.map", &picture)) << c.what;
        EXPECT_EQ(picture.pixels, nullptr) << c.what;
    }
}

TEST(LoadPicture, MissingMemberOrNoArchive) {
    Picture picture;
    // This first load has to come before the TestArchive is built, so that it runs with no
    // archive.
    EXPECT_FALSE(load_picture("tree.map", &picture));
    TestArchive archive({{"QIR.MAP", picture_file(1, 1, {1})}});
    EXPECT_FALSE(load_picture("tree.map", &picture));
    EXPECT_EQ(picture.pixels, nullptr);
}

}  // namespace
