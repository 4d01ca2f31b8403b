/*
 * Computes light values for masked shapes and maps them to palette entries. bevel_light turns the
 * distances from inside_distance into a height field and lights its slopes, ramp_colour picks an
 * entry for a light value, and index_range builds the ramps of consecutive indices.
 */
#include "tools/art/generator/shading.h"

#include <algorithm>
#include <cmath>

Field bevel_light(const Field& mask, float bevel_width) {
    const Field distance = inside_distance(mask);
    Field height(mask.width, mask.height);
    for (size_t i = 0; i < height.values.size(); ++i) {
        const float t = std::min(distance.values[i] / bevel_width, 1.0f);
        // This is a quarter circle: t = 0.5 gives about 0.87, and the slope reaches zero at t = 1,
        // so the bevel joins the flat face without a crease.
        height.values[i] = std::sqrt(t * (2 - t));  // a rounded shoulder
    }
    const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
    Field light(mask.width, mask.height, 0.5f);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y) < 0.5f) {
                continue;
            }
            // Heights run from 0 to 1, so bevel_width scales them to samples; 0.5 averages the
            // difference over two steps.
            const float gx = (height.clamped(x + 1, y) - height.clamped(x - 1, y)) * bevel_width * 0.5f;
            const float gy = (height.clamped(x, y + 1) - height.clamped(x, y - 1)) * bevel_width * 0.5f;
            const float nx = -gx, ny = -gy, nz = 1.0f;
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            const float facing = (nx * lx + ny * ly + nz * lz) / length;
            // A flat face has facing equal to lz and lands exactly on 0.5.
            light.at(x, y) = std::clamp(0.5f + (facing - lz) * 0.9f, 0.0f, 1.0f);
        }
    }
    return light;
}

Field mean_over_mask(const Field& value, const Field& mask, int factor) {
    Field out(mask.width / factor, mask.height / factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum = 0, weight = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const float w = mask.at(x * factor + dx, y * factor + dy);
                    sum += w * value.at(x * factor + dx, y * factor + dy);
                    weight += w;
                }
            }
            out.at(x, y) = weight > 0 ? sum / weight : 0;
        }
    }
    return out;
}

uint8_t ramp_colour(const std::vector<uint8_t>& ramp, float value) {
    // The ramp must not be empty. With 4 entries, 0.5 gives position 1.5, which rounds to entry 2.
    const float position = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(ramp.size() - 1);
    return ramp[static_cast<size_t>(std::lround(position))];
}

std::vector<uint8_t> index_range(int darkest, int brightest) {
    std::vector<uint8_t> ramp;
    const int step = brightest >= darkest ? 1 : -1;
    // The end is tested after the push, so both ends are included and equal ends give one entry.
    for (int i = darkest;; i += step) {
        ramp.push_back(static_cast<uint8_t>(i));
        if (i == brightest) {
            break;
        }
    }
    return ramp;
}

float smoothstep(float edge0, float edge1, float x) {
    // The edges must differ; edge0 above edge1 gives a falling curve.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
