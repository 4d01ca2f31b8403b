/*
 * Scales a picture as if it were first enlarged by a whole factor with hard pixel edges and then
 * resampled linearly, without building the enlargement. taps() works out the source pixels and
 * weights for each axis once, and blend() mixes across, then down.
 */
#include "platform/screens/sharp_scale.h"

#include <cmath>

#include "platform/screens/picture_geometry.h"

namespace {

// For one output coordinate: the two source pixels it lies between and the weight of the second
// (0-256), found in the space of the sharp integer-multiple enlargement.
struct Tap {
    int first;
    int second;
    uint32_t weight;
};

std::vector<Tap> taps(int source, int target) {
    const int factor = prescale_factor(source, target);
    const int enlarged = source * factor;
    std::vector<Tap> result(static_cast<size_t>(target));
    for (int i = 0; i < target; ++i) {
        // Pixel centres are aligned, hence the halves. For 2 pixels to 3 with a factor of 2,
        // enlarged is 4 and i = 1 gives 1.5: enlarged pixels 1 and 2, so source pixels 0 and 1 at
        // weight 128.
        double position = (i + 0.5) * enlarged / target - 0.5;
        if (position < 0.0) {
            position = 0.0;
        }
        int below = static_cast<int>(position);
        if (below > enlarged - 1) {
            below = enlarged - 1;
        }
        // At the last enlarged pixel both taps coincide, so nothing past the row or column is
        // read.
        const int above = below + 1 < enlarged ? below + 1 : below;
        const double fraction = position - below;
        // Neighbours inside one source pixel divide to the same index and blend to its plain
        // colour; only positions across an edge mix.
        result[static_cast<size_t>(i)] = {below / factor, above / factor,
                                          static_cast<uint32_t>(std::lround(fraction * 256.0))};
    }
    return result;
}

uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
    if (weight == 0 || a == b) {
        return a;
    }
    const uint32_t keep = 256 - weight;
    // Red and blue share one multiplication: each product is at most 255 * 256, so blue cannot
    // carry into red. The added halves round: 0 and 255 at weight 128 give 128.
    const uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8;
    const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8;
    return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

void sharp_scale(const uint32_t* source, int width, int height, int target_width, int target_height,
                 std::vector<uint32_t>& result) {
    // Sizes that are not positive leave the result empty.
    result.clear();
    if (width <= 0 || height <= 0 || target_width <= 0 || target_height <= 0) {
        return;
    }
    result.resize(static_cast<size_t>(target_width) * static_cast<size_t>(target_height));
    const std::vector<Tap> columns = taps(width, target_width);
    const std::vector<Tap> rows = taps(height, target_height);
    uint32_t* out = result.data();
    for (const Tap& row : rows) {
        const uint32_t* upper = source + static_cast<size_t>(row.first) * static_cast<size_t>(width);
        const uint32_t* lower = source + static_cast<size_t>(row.second) * static_cast<size_t>(width);
        for (const Tap& column : columns) {
            const uint32_t top = blend(upper[column.first], upper[column.second], column.weight);
            const uint32_t bottom = blend(lower[column.first], lower[column.second], column.weight);
            *out++ = blend(top, bottom, row.weight);
        }
    }
}
