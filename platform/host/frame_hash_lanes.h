// The frame hash's eight lanes over whole blocks of sixteen pixels, which take nearly all of its
// time, in each of the ways this build has; every way leaves the lanes exactly as the portable
// one does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint64_t hash_multiplier = 0x9E3779B97F4A7C15ull;  // of the lanes and the tail

// Lane k takes pixels 2k and 2k + 1 of each block as one little-endian 64-bit pair.
using LaneHashing = void (*)(uint64_t lanes[8], const uint32_t* pixels, size_t blocks);

struct LaneHashingWay {
    const char* name;
    LaneHashing hash_lanes;
    bool runs_here;  // this processor has the instructions it needs
};

// Every way this build has, the fastest first; the last, the portable one, runs everywhere.
const std::vector<LaneHashingWay>& lane_hashing_ways();
const LaneHashingWay& chosen_lane_hashing_way();  // the first that runs here: frame_hash()'s

void hash_lanes_portable(uint64_t lanes[8], const uint32_t* pixels, size_t blocks);
#if defined(__x86_64__)
void hash_lanes_avx512(uint64_t lanes[8], const uint32_t* pixels, size_t blocks);
#endif

// frame_hash() with its lanes hashed that way.
uint64_t frame_hash_by(LaneHashing hash_lanes, const uint32_t* pixels, size_t count);
