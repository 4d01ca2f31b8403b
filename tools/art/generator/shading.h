// Light and colour for the drawn shapes: bevels lit from the upper left, and the mapping of
// light values onto a palette ramp.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/art/generator/field.h"

// Light on a shape whose edges are bevelled over bevel_width samples: 0.5 on flat faces, up to 1
// where an edge faces the upper left and down to 0 where it faces the lower right.
Field bevel_light(const Field& mask, float bevel_width);
// Per picture pixel: the mean of value over the samples the mask covers (0 where it covers none).
Field mean_over_mask(const Field& value, const Field& mask, int factor);
// The ramp entry for value 0 (first, darkest) to 1 (last, brightest).
uint8_t ramp_colour(const std::vector<uint8_t>& ramp, float value);
std::vector<uint8_t> index_range(int darkest, int brightest);  // inclusive, either direction
float smoothstep(float edge0, float edge1, float x);
