/*
 * Enlarges in two passes, across and then down. For each axis taps() works out once which two
 * source pixels each output position mixes and in what proportion; the first pass applies this to
 * the columns of every source row, the second to whole widened rows. The intermediate enlargement
 * is never stored, only calculated with.
 */
#include "platform/host/sharp_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/host/picture_geometry.h"

namespace {

// For one output coordinate: the two source pixels it lies between and the weight of the second
// (0-256), found in the space of the sharp integer-multiple enlargement.
struct Tap {
    // Both are the same pixel wherever the position falls inside one enlarged source pixel, which
    // keeps its interior flat.
    int first;
    int second;
    uint32_t weight;
};

// For source 2, target 5 and a factor of 2, enlarged is 4 and the positions are 0 (clamped from
// -0.1), 0.7, 1.5, 2.3 and 3.1. Only the middle one straddles the two source pixels, with weight
// 128; the others are pure colours.
std::vector<Tap> taps(int source, int target) {
    const int factor = prescale_factor(source, target);
    const int enlarged = source * factor;
    std::vector<Tap> result(static_cast<size_t>(target));
    for (int i = 0; i < target; ++i) {
        // Pixel centres are matched, hence the halves; without them the picture would shift
        // towards one edge.
        double position = (i + 0.5) * enlarged / target - 0.5;
        if (position < 0.0) {
            position = 0.0;
        }
        int below = static_cast<int>(position);
        if (below > enlarged - 1) {
            below = enlarged - 1;
        }
        // The last enlarged pixel has no neighbour and is paired with itself.
        const int above = below + 1 < enlarged ? below + 1 : below;
        const double fraction = position - below;
        result[static_cast<size_t>(i)] = {below / factor, above / factor,
                                          static_cast<uint32_t>(std::lround(fraction * 256.0))};
    }
    return result;
}

uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    // Red and blue share one multiplication: a channel reaches at most 255 * 256 + 128 = 65408, so
    // blue never carries into red.
    const uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8;
    const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8;
    return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

// Byte by byte, with no branches: the compiler mixes sixteen channels at once. Each pixel's
// top byte is zero in both rows and stays zero.
void blend_rows(const uint32_t* upper, const uint32_t* lower, uint32_t weight, size_t count, uint32_t* out) {
    const auto* a = reinterpret_cast<const uint8_t*>(upper);
    const auto* b = reinterpret_cast<const uint8_t*>(lower);
    auto* mixed = reinterpret_cast<uint8_t*>(out);
    const uint16_t keep = static_cast<uint16_t>(256 - weight);
    const uint16_t take = static_cast<uint16_t>(weight);
    for (size_t i = 0; i < count * 4; ++i) {
        // The same bound, 65408, lets the sum fit 16 bits.
        mixed[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * keep + b[i] * take + 128) >> 8);
    }
}

}  // namespace

void sharp_scale(const uint32_t* source, int width, int height, int target_width, int target_height,
                 std::vector<uint32_t>& result) {
    if (width <= 0 || height <= 0 || target_width <= 0 || target_height <= 0) {
        result.clear();
        return;
    }
    // This may move the storage, so source must not point into result.
    result.resize(static_cast<size_t>(target_width) * static_cast<size_t>(target_height));
    sharp_scale_into(source, width, height, target_width, target_height, result.data(),
                     static_cast<size_t>(target_width));
}

void sharp_scale_into(const uint32_t* source, int width, int height, int target_width, int target_height,
                      uint32_t* target, size_t target_pitch) {
    if (width <= 0 || height <= 0 || target_width <= 0 || target_height <= 0) {
        return;
    }
    const size_t out_width = static_cast<size_t>(target_width);
    // Separable: every source row widened once, then output rows mixed from two of them.
    thread_local std::vector<uint32_t> widened;
    // Kept between calls to spare an allocation per picture; old contents don't matter, as the
    // loop overwrites every pixel.
    widened.resize(out_width * static_cast<size_t>(height));
    const std::vector<Tap> columns = taps(width, target_width);
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = source + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint32_t* out = widened.data() + static_cast<size_t>(y) * out_width;
        for (const Tap& column : columns) {
            const uint32_t a = in[column.first];
            *out++ = column.weight == 0 ? a : blend(a, in[column.second], column.weight);
        }
    }
    const std::vector<Tap> rows = taps(height, target_height);
    uint32_t* out = target;
    for (const Tap& row : rows) {
        const uint32_t* upper = widened.data() + static_cast<size_t>(row.first) * out_width;
        const uint32_t* lower = widened.data() + static_cast<size_t>(row.second) * out_width;
        if (row.weight == 0) {
            std::copy(upper, upper + out_width, out);
        } else {
            blend_rows(upper, lower, row.weight, out_width, out);
        }
        // target_pitch must be at least target_width, or rows would overwrite each other.
        out += target_pitch;
    }
}
