/*
 * Checks that glyph_of maps both letter cases to glyphs 0-25 and seven punctuation marks to 26-32,
 * while the other characters tried get 33, the blank.
 */
#include <gtest/gtest.h>

#include "assets/font.h"

namespace {

TEST(GlyphOf, LettersEitherCase) {
    for (int16_t i = 0; i < 26; ++i) {
        EXPECT_EQ(glyph_of(static_cast<int16_t>('A' + i)), i);
        EXPECT_EQ(glyph_of(static_cast<int16_t>('a' + i)), i);
    }
}

TEST(GlyphOf, Punctuation) {
    const struct {
        char character;
        int16_t glyph;
    } cases[] = {{',', 26}, {'.', 27}, {'-', 28}, {'!', 29}, {';', 30}, {'\'', 31}, {'"', 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(glyph_of(c.character), c.glyph) << c.character;
    }
}

TEST(GlyphOf, EverythingElseIsBlank) {
    for (int16_t c : {' ', '?', ':', '7', '@', '[', '`', '{', '\0', '\n', '\x1A'}) {
        EXPECT_EQ(glyph_of(c), 33) << c;
    }
    // Bytes 128-255 arrive sign-extended; none of them may alias a letter.
    for (int byte = 128; byte < 256; ++byte) {
        EXPECT_EQ(glyph_of(static_cast<int16_t>(static_cast<signed char>(byte))), 33) << byte;
    }
    // 'A' + 256 is 321, whose low byte is 'A', so the whole 16-bit value has to be compared.
    EXPECT_EQ(glyph_of(static_cast<int16_t>('A' + 256)), 33);
}

}  // namespace
