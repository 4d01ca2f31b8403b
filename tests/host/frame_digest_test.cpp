#include "platform/host/frame_digest.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/frame_hash_lanes.h"

// A way by its name in the test's messages.
void PrintTo(const LaneHashingWay& way, std::ostream* out) { *out << way.name; }

namespace {

TEST(DigestLine, IndexTimeWithSixDecimalsAndSixteenHexDigits) {
    EXPECT_EQ(digest_line(0, 0.0, 0), "0 0.000000 0000000000000000\n");
    EXPECT_EQ(digest_line(12, 12 / 70.086, 0xFF), "12 0.171218 00000000000000ff\n");
    EXPECT_EQ(digest_line(20000, 285.3567891, 0x0123456789ABCDEFull), "20000 285.356789 0123456789abcdef\n");
}

TEST(DigestLine, WritesTheTimeAsPrintfRoundsIt) {
    // Digests have always been written with "%.6f": the double's exact value rounded to the
    // nearest millionth, ties to the even one. The same text for the show's frame times, for
    // times of every size and sign, and for exact ties (a 128th has seven decimals).
    std::vector<double> times = {0.0,       -0.0,      0.0000005, 0.0000015,     0.0078125,        0.0234375,
                                 1e-300,    0.4999995, 0.9999995, 264.330000000, 8589934591.999999, 8589934592.0,
                                 -1.0000005, 1e300,    1e-7};
    for (int frame = 0; frame < 20000; ++frame) {
        times.push_back(frame / 70.086);
    }
    std::mt19937_64 random(14);
    for (int k = 0; k < 20000; ++k) {
        times.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 100) - 80));
        times.push_back(static_cast<double>(random() % 2000000000) / 128.0);  // many exact ties
    }
    for (double time : times) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%" PRId64 " %.6f %016" PRIx64 "\n", INT64_MIN, time, UINT64_MAX);
        EXPECT_EQ(digest_line(INT64_MIN, time, UINT64_MAX), expected) << std::hexfloat << time;
    }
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

// Taken as rows are drawn, in parts of any size (some twice, some shorter than a block of 16), the
// hash is the picture's frame_hash(); finish() begins the next one afresh.
TEST(FrameHashInProgress, GivesTheFrameHashOfThePartsTaken) {
    std::vector<uint32_t> pixels(320 * 200 + 7);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2246822519u) & 0xFFFFFF;
    const struct {
        size_t count;
        std::vector<size_t> parts;  // each the count of pixels there so far
    } cases[] = {
        {320 * 200, {}},
        {320 * 200, {320, 640, 640, 960, 320 * 199}},
        {320 * 200 + 7, {5, 17, 33, 320 * 200}},
        {720 * 3, {720, 1440, 2160}},
        {15, {3, 15}},
    };
    FrameHashInProgress hash;
    for (const auto& c : cases) {
        for (size_t taken : c.parts) hash.take(pixels.data(), taken);
        EXPECT_EQ(hash.finish(pixels.data(), c.count), frame_hash(pixels.data(), c.count)) << c.count;
    }
    hash.take(pixels.data(), 320);
    hash.restart();
    EXPECT_EQ(hash.finish(pixels.data() + 1, 640), frame_hash(pixels.data() + 1, 640));
}

// Each way of hashing the lanes this build has, on this processor if it has the instructions.
class EachLaneHashingWay : public testing::TestWithParam<LaneHashingWay> {
protected:
    void SetUp() override {
        if (!GetParam().runs_here) {
            GTEST_SKIP() << "this processor lacks the instructions of " << GetParam().name;
        }
    }
};

TEST_P(EachLaneHashingWay, GivesThePortableHashForAnyLengthAndPixels) {
    // Whole blocks of sixteen, tails of every kind, a graphics and a text frame; from an odd
    // address too, as a picture inside a larger buffer may start.
    const size_t lengths[] = {0, 1, 2, 15, 16, 17, 31, 32, 33, 47, 255, 64000, 64007, 288000};
    std::mt19937 random(14);
    std::vector<uint32_t> pixels(288000 + 1);
    for (uint32_t& pixel : pixels) {
        pixel = static_cast<uint32_t>(random());
    }
    for (size_t start : {0, 1}) {
        for (size_t length : lengths) {
            const uint32_t* picture = pixels.data() + start;
            EXPECT_EQ(frame_hash_by(GetParam().hash_lanes, picture, length),
                      frame_hash_by(hash_lanes_portable, picture, length))
                << length << " pixels from " << start;
        }
    }
}

TEST_P(EachLaneHashingWay, GivesTheHashesDigestsHaveAlwaysHad) {
    const struct {
        size_t length;
        uint64_t hash;
    } fixed[] = {{0, 0x8a3791ebaadada7aull},     {1, 0xe9ba4a97fe224144ull},
                 {17, 0x3016df30f0403ef7ull},    {64000, 0x19b5ba570b69f78eull},
                 {100003, 0xa340d49f41f33858ull}, {288000, 0x57b6e20a54b15a4aull}};
    for (const auto& known : fixed) {
        std::vector<uint32_t> pixels(known.length);
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        }
        EXPECT_EQ(frame_hash_by(GetParam().hash_lanes, pixels.data(), pixels.size()), known.hash) << known.length;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameHash, EachLaneHashingWay, testing::ValuesIn(lane_hashing_ways()),
                         [](const testing::TestParamInfo<LaneHashingWay>& way) { return std::string(way.param.name); });

TEST(FrameHash, TakesTheFirstWayThisProcessorRunsThePortableOneLast) {
    const std::vector<LaneHashingWay>& ways = lane_hashing_ways();
    ASSERT_FALSE(ways.empty());
    EXPECT_STREQ(ways.back().name, "portable");
    EXPECT_TRUE(ways.back().runs_here);
    size_t first = 0;
    while (!ways[first].runs_here) {
        ++first;
    }
    EXPECT_STREQ(chosen_lane_hashing_way().name, ways[first].name);
}

// The kernel's list of the processor's features, as a second opinion on what it has.
std::set<std::string> processor_flags() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("flags", 0) == 0) {
            std::istringstream words(line.substr(line.find(':') + 1));
            return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        }
    }
    return {};
}

TEST(FrameHash, ChoosesAvx512WhereTheProcessorHasIt) {
    const std::set<std::string> flags = processor_flags();
    if (!flags.count("avx512f") || !flags.count("avx512dq")) {
        GTEST_SKIP() << "this processor has no AVX-512 (F and DQ)";
    }
    EXPECT_STREQ(chosen_lane_hashing_way().name, "avx512");
}

}  // namespace
