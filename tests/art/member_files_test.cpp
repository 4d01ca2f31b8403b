// The members' byte layouts, and a source's way from PNG file to member and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "art_fixture.h"
#include "support/scratch_directory.h"
#include "tools/art/member_files.h"

TEST(MemberFiles, PictureHeaderIsLittleEndianWidthThenHeight) {
    IndexedImage image{320, 140, std::vector<uint8_t>(320 * 140, 7), {}};
    // Only the last pixel differs from the fill of 7, so the final byte shows that the pixels run
    // to the very end of the member.
    image.pixels[320 * 139 + 319] = 9;
    const std::vector<uint8_t> bytes = encode_picture(image);
    // The 4 header bytes and 320 * 140 = 44800 pixels. The width 320 is 0x0140, so its low byte
    // 0x40 comes first and 0x01 second.
    ASSERT_EQ(bytes.size(), 44804u);
    EXPECT_EQ(bytes[0], 0x40);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 140);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[4], 7);
    EXPECT_EQ(bytes.back(), 9);
}

TEST(MemberFiles, FontStripStoresEachGlyphRowByRow) {
    IndexedImage strip{8 * 34, 3, std::vector<uint8_t>(8 * 34 * 3, 0), {}};
    // In the strip this pixel sits at 1 * 272 + 21 = 293. The member puts glyph after glyph, so it
    // moves to 4 + 2 * 24 + 8 + 5 = 65.
    set_pixel(strip, 2 * 8 + 5, 1, 42);  // glyph 2, column 5, row 1
    set_pixel(strip, 33 * 8 + 7, 2, 43);  // the last glyph's last byte
    const std::vector<uint8_t> bytes = encode_font_strip(strip);
    ASSERT_EQ(bytes.size(), 4u + 34 * 8 * 3);
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[4 + 2 * 8 * 3 + 1 * 8 + 5], 42);
    EXPECT_EQ(bytes.back(), 43);
}

TEST(MemberFiles, PictureAndFontSurviveThePngAndTheMember) {
    const ScratchDirectory directory;
    const PictureRules& rules = *picture_rules_for("pres.map");
    IndexedImage picture = sound_picture(rules);
    // 7 shares no factor with 256, so the indexes run through all 256 values within 1792 pixels.
    // The palette must cover those used, as png_write_indexed refuses an index without an entry.
    for (size_t i = 0; i < picture.pixels.size(); i += 7) {
        picture.pixels[i] = static_cast<uint8_t>(i % 256);
    }
    const IndexedImage font = sound_font_strip();
    const IndexedImage* originals[] = {&picture, &font};
    for (const IndexedImage* original : originals) {
        const std::string path = (directory.path() / "source.png").string();
        std::string error;
        ASSERT_TRUE(png_write_indexed(path, *original, error)) << error;
        IndexedImage read;
        ASSERT_TRUE(png_read_indexed(path, read, error)) << error;
        EXPECT_EQ(read.width, original->width);
        EXPECT_EQ(read.height, original->height);
        EXPECT_EQ(read.pixels, original->pixels);
        EXPECT_EQ(read.palette, original->palette);
        // A member holds only sizes and pixels, so the palette is compared after the PNG step and
        // not after this one.
        IndexedImage decoded;
        if (original == &font) {
            // Encoding reorders the strip by glyph; decoding has to undo that order and give back
            // the width of all 34 glyphs together to match the original.
            ASSERT_TRUE(decode_font_strip(encode_font_strip(read), decoded));
        } else {
            ASSERT_TRUE(decode_picture(encode_picture(read), decoded));
        }
        EXPECT_EQ(decoded.width, original->width);
        EXPECT_EQ(decoded.height, original->height);
        EXPECT_EQ(decoded.pixels, original->pixels);
    }
}

TEST(MemberFiles, MembersOfTheWrongLengthDoNotDecode) {
    std::vector<uint8_t> bytes = encode_picture({2, 2, {1, 2, 3, 4}, {}});
    IndexedImage image;
    // The whole member is 4 + 4 = 8 bytes: these lengths give no header, a cut header and one
    // pixel too few.
    for (const size_t length : {size_t{0}, size_t{3}, size_t{7}}) {
        EXPECT_FALSE(decode_picture(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)), image))
            << length;
    }
    bytes.push_back(0);
    EXPECT_FALSE(decode_picture(bytes, image));
    // A 4 x 1 font needs 4 + 34 * 4 = 140 bytes, and this has 5.
    EXPECT_FALSE(decode_font_strip({4, 0, 1, 0, 9}, image));
}

TEST(PngFiles, RefusesWhatIsNotAnIndexedPng) {
    const ScratchDirectory directory;
    const std::string rgb = (directory.path() / "rgb.png").string();
    // More colours than a palette holds, so the file is a colour PNG.
    std::vector<uint32_t> pixels(17 * 16);
    // The 272 values differ even in their low 24 bits because the factor is odd, so a palette of
    // 256 cannot hold them.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x010101);
    std::string error;
    ASSERT_TRUE(png_write_rgb(rgb, 17, 16, pixels.data(), error)) << error;
    IndexedImage image;
    EXPECT_FALSE(png_read_indexed(rgb, image, error));
    EXPECT_NE(error.find("not an indexed (palette) PNG"), std::string::npos) << error;
    const std::string text = (directory.path() / "text.png").string();
    std::FILE* file = std::fopen(text.c_str(), "wb");
    std::fputs("not a picture at all", file);
    std::fclose(file);
    EXPECT_FALSE(png_read_indexed(text, image, error));
    EXPECT_FALSE(png_read_indexed((directory.path() / "missing.png").string(), image, error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    EXPECT_FALSE(png_write_indexed(text, {2, 1, {0, 5}, {0, 0, 0, 9, 9, 9}}, error));
    EXPECT_NE(error.find("pixel index 5 has no palette entry"), std::string::npos) << error;
}
