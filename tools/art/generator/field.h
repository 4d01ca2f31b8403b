// A grey field of floats: coverage masks, heights and light values for drawing the art, usually
// several samples per picture pixel.
#pragma once
#include <cstddef>
#include <vector>

struct Field {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Field() = default;
    Field(int w, int h, float fill = 0.0f) : width(w), height(h), values(static_cast<size_t>(w) * h, fill) {}
    float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
    float clamped(int x, int y) const;  // edges repeat outward
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Lays src over dst with its top-left corner at (x, y), keeping the larger value.
void stamp_max(Field& dst, const Field& src, int x, int y);
// Mean of each factor x factor block.
Field downsample(const Field& src, int factor);
// Euclidean distance, in samples, from every sample with value >= 0.5 to the nearest one below.
Field inside_distance(const Field& mask);
// The mask grown by radius samples (a disc).
Field dilate(const Field& mask, float radius);
// Gaussian-ish blur by three box passes.
Field blur(const Field& src, int radius);
// The field resampled (bilinearly) to a new size.
Field resized(const Field& src, int width, int height);
// The field moved by (dx, dy) samples, vacated samples 0.
Field shifted(const Field& src, int dx, int dy);
