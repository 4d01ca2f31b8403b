// Enlarging a picture so its pixels stay crisp: nearest-neighbour to an integer multiple, then
// smooth (bilinear) to the final size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// source: width x height pixels 0x00RRGGBB; result gets target_width x target_height pixels.
void sharp_scale(const uint32_t* source, int width, int height, int target_width, int target_height,
                 std::vector<uint32_t>& result);

// The same into rows of target_pitch pixels (a window's surface): what lies beyond target_width in
// each row is left as it is.
void sharp_scale_into(const uint32_t* source, int width, int height, int target_width, int target_height,
                      uint32_t* target, size_t target_pitch);
