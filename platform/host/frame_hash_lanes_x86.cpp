// The frame hash's lanes with AVX-512, for processors that have it (lane_hashing_ways() asks).
#if defined(__x86_64__)
#include <cstring>

#include "platform/host/frame_hash_lanes.h"

namespace {
typedef uint64_t Lanes __attribute__((vector_size(64)));
}  // namespace

// The portable steps on all eight lanes at once. Each step waits for the one before, its multiply
// above all, so the chain between two multiplies is kept short: the pixels go into the product
// while its shift is made, and the shift follows with one exclusive or. (The empty asm keeps the
// compiler from joining the two into one three-way operation, which waits for the shift longer.)
__attribute__((target("avx512f,avx512dq"))) void hash_lanes_avx512(uint64_t lanes[8],
                                                                             const uint32_t* pixels,
                                                                             size_t blocks) {
    Lanes product;
    std::memcpy(&product, lanes, sizeof product);
    Lanes spread = {};  // the lanes are product ^ spread
    for (size_t block = 0; block < blocks; ++block, pixels += 16) {
        Lanes pairs;
        std::memcpy(&pairs, pixels, sizeof pairs);
        Lanes with_pairs = product ^ pairs;
        __asm__("" : "+v"(with_pairs));
        product = (with_pairs ^ spread) * hash_multiplier;
        spread = product >> 29;
    }
    product ^= spread;
    std::memcpy(lanes, &product, sizeof product);
}
#endif
