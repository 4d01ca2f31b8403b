#include "platform/host/frame_digest.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {
constexpr uint64_t multiplier = 0x9E3779B97F4A7C15ull;

uint64_t mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    value ^= value >> 33;
    return value;
}
}  // namespace

uint64_t frame_hash(const uint32_t* pixels, size_t count) {
    // Eight independent lanes over pairs of pixels keep the multiplier busy.
    uint64_t lanes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        for (int lane = 0; lane < 8; ++lane) {
            uint64_t pair;
            std::memcpy(&pair, pixels + i + 2 * static_cast<size_t>(lane), sizeof pair);
            lanes[lane] = (lanes[lane] ^ pair) * multiplier;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    uint64_t hash = mix(count);
    for (; i < count; ++i) {
        hash = (hash ^ pixels[i]) * multiplier;
    }
    for (uint64_t lane : lanes) {
        hash = mix(hash ^ lane);
    }
    return hash;
}

std::string digest_line(int64_t number, double time, uint64_t hash) {
    char line[80];
    const int length = std::snprintf(line, sizeof line, "%" PRId64 " %.6f %016" PRIx64 "\n", number, time, hash);
    return std::string(line, static_cast<size_t>(length));
}
