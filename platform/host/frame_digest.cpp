#include "platform/host/frame_digest.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/host/frame_hash_lanes.h"

namespace {
constexpr int longest_six_decimals = 1 + 309 + 1 + 6;  // -DBL_MAX

uint64_t mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    value ^= value >> 33;
    return value;
}

// The value with six decimals exactly as printf's "%.6f" writes it, as digests always had it,
// at a tenth of printf's cost: the nearest multiple of a millionth to the double's exact binary
// value, ties to the even one. printf writes what no run has as its time (below 0, 2^33 s or more).
char* write_six_decimals(char* out, double value) {
    if (std::signbit(value) || !(value < 0x1p33)) {
        return out + std::snprintf(out, longest_six_decimals + 1, "%.6f", value);
    }
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));  // value = mantissa / 2^shift
    const int shift = 53 - exponent;                                         // at least 20
    uint64_t millionths = 0;  // a value below 2^-74 rounds to none
    if (shift < 128) {
        const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u;
        millionths = static_cast<uint64_t>(scaled >> shift);
        const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(millionths) << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        millionths += rest > half || (rest == half && (millionths & 1) != 0);
    }
    out = std::to_chars(out, out + 24, millionths / 1000000).ptr;
    *out++ = '.';
    uint64_t decimals = millionths % 1000000;
    for (int place = 5; place >= 0; --place, decimals /= 10) {
        out[place] = static_cast<char>('0' + decimals % 10);
    }
    return out + 6;
}

constexpr uint64_t first_lanes[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// The hash of count pixels from the lanes over all their whole blocks.
uint64_t finish_hash(const uint64_t lanes[8], const uint32_t* pixels, size_t count) {
    const size_t blocks = count / 16;
    uint64_t hash = mix(count);
    for (size_t i = blocks * 16; i < count; ++i) {
        hash = (hash ^ pixels[i]) * hash_multiplier;
    }
    for (int lane = 0; lane < 8; ++lane) {
        hash = mix(hash ^ lanes[lane]);
    }
    return hash;
}
}  // namespace

// Eight independent lanes keep the multiplier busy; held apart from the caller's array, which
// the compiler would otherwise write at every step in case the pixels lie in it.
void hash_lanes_portable(uint64_t lanes[8], const uint32_t* pixels, size_t blocks) {
    uint64_t state[8];
    std::memcpy(state, lanes, sizeof state);
    for (size_t block = 0; block < blocks; ++block, pixels += 16) {
        for (int lane = 0; lane < 8; ++lane) {
            uint64_t pair;
            std::memcpy(&pair, pixels + 2 * lane, sizeof pair);
            state[lane] = (state[lane] ^ pair) * hash_multiplier;
            state[lane] ^= state[lane] >> 29;
        }
    }
    std::memcpy(lanes, state, sizeof state);
}

const std::vector<LaneHashingWay>& lane_hashing_ways() {
    static const std::vector<LaneHashingWay> ways = [] {
        std::vector<LaneHashingWay> found;
#if defined(__x86_64__)
        __builtin_cpu_init();
        found.push_back({"avx512", hash_lanes_avx512,
                         __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")});
#endif
        found.push_back({"portable", hash_lanes_portable, true});
        return found;
    }();
    return ways;
}

uint64_t frame_hash_by(LaneHashing hash_lanes, const uint32_t* pixels, size_t count) {
    uint64_t lanes[8];
    std::memcpy(lanes, first_lanes, sizeof lanes);
    hash_lanes(lanes, pixels, count / 16);
    return finish_hash(lanes, pixels, count);
}

void FrameHashInProgress::restart() {
    std::memcpy(lanes_, first_lanes, sizeof lanes_);
    blocks_taken_ = 0;
}

void FrameHashInProgress::take(const uint32_t* pixels, size_t count) {
    const size_t blocks = count / 16;
    if (blocks > blocks_taken_) {
        chosen_lane_hashing_way().hash_lanes(lanes_, pixels + 16 * blocks_taken_, blocks - blocks_taken_);
        blocks_taken_ = blocks;
    }
}

uint64_t FrameHashInProgress::finish(const uint32_t* pixels, size_t count) {
    take(pixels, count);
    const uint64_t hash = finish_hash(lanes_, pixels, count);
    restart();
    return hash;
}

const LaneHashingWay& chosen_lane_hashing_way() {
    static const LaneHashingWay& chosen = []() -> const LaneHashingWay& {
        const std::vector<LaneHashingWay>& ways = lane_hashing_ways();
        size_t first = 0;
        while (!ways[first].runs_here) {
            ++first;
        }
        return ways[first];
    }();
    return chosen;
}

uint64_t frame_hash(const uint32_t* pixels, size_t count) {
    return frame_hash_by(chosen_lane_hashing_way().hash_lanes, pixels, count);
}

std::string digest_line(int64_t number, double time, uint64_t hash) {
    char line[20 + 1 + longest_six_decimals + 1 + 16 + 1 + 1];
    char* end = std::to_chars(line, line + sizeof line, number).ptr;
    *end++ = ' ';
    end = write_six_decimals(end, time);
    *end++ = ' ';
    for (int digit = 15; digit >= 0; --digit) {
        *end++ = "0123456789abcdef"[(hash >> (4 * digit)) & 0xF];
    }
    *end++ = '\n';
    return std::string(line, end);
}
