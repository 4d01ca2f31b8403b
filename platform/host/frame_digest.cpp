#include "platform/host/frame_digest.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/host/frame_hash_lanes.h"

namespace {
uint64_t mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    value ^= value >> 33;
    return value;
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
    uint64_t lanes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const size_t blocks = count / 16;
    hash_lanes(lanes, pixels, blocks);
    uint64_t hash = mix(count);
    for (size_t i = blocks * 16; i < count; ++i) {
        hash = (hash ^ pixels[i]) * hash_multiplier;
    }
    for (uint64_t lane : lanes) {
        hash = mix(hash ^ lane);
    }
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
    static const LaneHashing chosen = chosen_lane_hashing_way().hash_lanes;
    return frame_hash_by(chosen, pixels, count);
}

std::string digest_line(int64_t number, double time, uint64_t hash) {
    char line[80];
    const int length = std::snprintf(line, sizeof line, "%" PRId64 " %.6f %016" PRIx64 "\n", number, time, hash);
    return std::string(line, static_cast<size_t>(length));
}
