// Enlarging a picture so its pixels stay crisp: nearest-neighbour to an integer multiple, then
// smooth (bilinear) to the final size.
#pragma once
#include <cstdint>
#include <vector>

// source: width x height pixels 0x00RRGGBB; result gets target_width x target_height pixels.
void sharp_scale(const uint32_t* source, int width, int height, int target_width, int target_height,
                 std::vector<uint32_t>& result);
