/*
 * Builds a picture in layers of numbered materials and reduces it to palette indices. A caller
 * makes the canvas, registers ramps with add_material, paints masks with the numbers it returns,
 * and calls resolve last. Later paint replaces both the material and the light of earlier paint.
 */
#include "tools/art/generator/material_canvas.h"

#include <map>

#include "tools/art/generator/shading.h"

MaterialCanvas make_canvas(int width, int height, int samples) {
    MaterialCanvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.samples = samples;
    canvas.material.assign(static_cast<size_t>(width * samples) * (height * samples), 0);
    canvas.light = Field(width * samples, height * samples);
    return canvas;
}

int add_material(MaterialCanvas& canvas, std::vector<uint8_t> ramp) {
    canvas.ramps.push_back(std::move(ramp));
    // The size after the push is the new number, so numbering starts at 1 and 0 stays free for the
    // background.
    return static_cast<int>(canvas.ramps.size());
}

void paint(MaterialCanvas& canvas, const Field& mask, int material, const Field& light) {
    // One index serves the canvas, mask and light, so all three need the same sample dimensions.
    for (size_t i = 0; i < canvas.material.size(); ++i) {
        if (mask.values[i] >= 0.5f) {
            canvas.material[i] = material;
            canvas.light.values[i] = light.values[i];
        }
    }
}

void paint(MaterialCanvas& canvas, const Field& mask, int material, float light) {
    paint(canvas, mask, material, Field(mask.width, mask.height, light));
}

IndexedImage resolve(const MaterialCanvas& canvas) {
    IndexedImage image{canvas.width, canvas.height,
                       std::vector<uint8_t>(static_cast<size_t>(canvas.width) * canvas.height, 0), {}};
    const int s = canvas.samples;
    const int row = canvas.width * s;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            std::map<int, std::pair<int, float>> found;  // material: samples, summed light
            for (int dy = 0; dy < s; ++dy) {
                for (int dx = 0; dx < s; ++dx) {
                    const size_t i = static_cast<size_t>(y * s + dy) * row + x * s + dx;
                    auto& [count, sum] = found[canvas.material[i]];
                    ++count;
                    sum += canvas.light.values[i];
                }
            }
            int best = 0, best_count = -1;
            for (const auto& [material, tally] : found) {
                // The map runs in ascending order and the test is strict, so a tie goes to the
                // lower number: two background samples against two of material 3 leave background.
                if (tally.first > best_count) {
                    best = material;
                    best_count = tally.first;
                }
            }
            if (best == 0) {
                continue;
            }
            // Samples of other materials in the pixel have no influence on this mean.
            const float light = found[best].second / static_cast<float>(best_count);
            image.pixels[static_cast<size_t>(y) * canvas.width + x] =
                ramp_colour(canvas.ramps[static_cast<size_t>(best - 1)], light);
        }
    }
    return image;
}
