#include "platform/host/frame_digest.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(DigestLine, IndexTimeWithSixDecimalsAndSixteenHexDigits) {
    EXPECT_EQ(digest_line(0, 0.0, 0), "0 0.000000 0000000000000000\n");
    EXPECT_EQ(digest_line(12, 12 / 70.086, 0xFF), "12 0.171218 00000000000000ff\n");
    EXPECT_EQ(digest_line(20000, 285.3567891, 0x0123456789ABCDEFull), "20000 285.356789 0123456789abcdef\n");
}

TEST(FrameHash, AnySinglePixelChangeChangesIt) {
    // 37 pixels: two whole blocks of sixteen and a tail, so every lane and the tail are covered.
    std::vector<uint32_t> pixels(37, 0x102030);
    const uint64_t original = frame_hash(pixels.data(), pixels.size());
    std::set<uint64_t> seen = {original};
    for (size_t i = 0; i < pixels.size(); ++i) {
        std::vector<uint32_t> changed = pixels;
        changed[i] ^= 1;
        EXPECT_TRUE(seen.insert(frame_hash(changed.data(), changed.size())).second) << "pixel " << i;
    }
    EXPECT_EQ(frame_hash(pixels.data(), pixels.size()), original);
}

TEST(FrameHash, SwappedPixelsAndLengthCount) {
    const uint32_t a[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const uint32_t b[] = {2, 1, 3, 4, 5, 6, 7, 8, 9};
    const uint32_t c[] = {1, 2, 3, 4, 5, 6, 7, 9, 8};
    EXPECT_NE(frame_hash(a, 9), frame_hash(b, 9));
    EXPECT_NE(frame_hash(a, 9), frame_hash(c, 9));
    const std::vector<uint32_t> zeros(9, 0);
    EXPECT_NE(frame_hash(zeros.data(), 8), frame_hash(zeros.data(), 9));
}

TEST(FrameHash, IsFixedSoDigestsStayComparable) {
    // A digest written today must match one written by a later build for the same picture.
    std::vector<uint32_t> pixels(320 * 200);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    EXPECT_EQ(frame_hash(pixels.data(), pixels.size()), 0x19b5ba570b69f78eull);
}

}  // namespace
