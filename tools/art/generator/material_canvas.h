// A supersampled canvas of materials: each sample holds which material covers it (0: the black
// background) and a light value; each picture pixel takes the material covering most of its
// samples, coloured from that material's ramp by the mean light over those samples.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/art/generator/field.h"
#include "platform/host/png_io.h"

struct MaterialCanvas {
    int width = 0;  // in picture pixels
    int height = 0;
    int samples = 1;  // per pixel in each direction
    std::vector<int> material;
    Field light;
    std::vector<std::vector<uint8_t>> ramps;  // material m uses ramps[m - 1], darkest first
};

MaterialCanvas make_canvas(int width, int height, int samples);
int add_material(MaterialCanvas& canvas, std::vector<uint8_t> ramp);
// Covers the samples where mask >= 0.5 with material, lit by light (a field of the same size).
void paint(MaterialCanvas& canvas, const Field& mask, int material, const Field& light);
void paint(MaterialCanvas& canvas, const Field& mask, int material, float light);
IndexedImage resolve(const MaterialCanvas& canvas);
