/*
 * Checks the palette arithmetic of the fades on buffers of 768 bytes, 256 colours of three levels
 * from 0 to 63. One function scales a source by a fraction, the other moves from white to the
 * source, and both write to a separate buffer that the tests compare.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "scenes/fade.h"

namespace {

struct Buffers {
    uint8_t source[768];
    uint8_t faded[768];
};

Buffers ramp() {
    Buffers b{};
    for (int j = 0; j < 768; ++j) {
        // Each level from 0 to 63 occurs, and byte j below 64 holds level j, which the checks of
        // single bytes rely on.
        b.source[j] = static_cast<uint8_t>(j % 64);
    }
    // 0xAA is above the highest level, 63, so a byte the fade leaves unwritten fails the
    // comparison.
    std::memset(b.faded, 0xAA, sizeof b.faded);
    return b;
}

TEST(FadeScaled, TruncatesTowardZero) {
    Buffers b = ramp();
    struct Case {
        int16_t numerator, denominator;
        uint8_t level, expected;
    } cases[] = {
        {-1, 99, 63, 0},     // the fade-in's first factor: -63 / 99 truncates to 0, not -1
        {99, 99, 63, 63},    // full strength is the source exactly
        {50, 99, 63, 31},
        {100, 199, 63, 31},  // fade-out step 100 of a 63
        {200, 199, 63, 63},  // 12600 / 199 = 63.3: steps 200 and 199 both give the source
        {200, 199, 1, 1},
        {0, 199, 63, 0},
    };
    for (const Case& c : cases) {
        b.source[5] = c.level;
        fade_scaled(b.source, c.numerator, c.denominator, b.faded);
        EXPECT_EQ(b.faded[5], c.expected) << c.numerator << "/" << c.denominator << " of " << int(c.level);
    }
}

TEST(FadeScaled, WholePaletteAtTheEnds) {
    Buffers b = ramp();
    fade_scaled(b.source, 99, 99, b.faded);
    EXPECT_EQ(0, std::memcmp(b.faded, b.source, 768));
    fade_scaled(b.source, 199, 199, b.faded);
    EXPECT_EQ(0, std::memcmp(b.faded, b.source, 768));
    const uint8_t black[768] = {};
    // Even the highest level gives -63 / 99, which truncates to 0, so the whole palette is black.
    fade_scaled(b.source, -1, 99, b.faded);
    EXPECT_EQ(0, std::memcmp(b.faded, black, 768));
}

TEST(FadeFromWhite, StepsOfTheEnding) {
    Buffers b = ramp();
    uint8_t white[768];
    std::memset(white, 63, sizeof white);
    fade_from_white(b.source, 0, 99, b.faded);
    EXPECT_EQ(0, std::memcmp(b.faded, white, 768));
    fade_from_white(b.source, 99, 99, b.faded);
    EXPECT_EQ(0, std::memcmp(b.faded, b.source, 768));
    // A target of 0 at step 50: 63 - 3150 / 99 = 63 - 31.
    fade_from_white(b.source, 50, 99, b.faded);
    EXPECT_EQ(b.faded[0], 32);
    EXPECT_EQ(b.faded[63], 63);
}

}  // namespace
