// The plane-walk value: 0x11 shifted left by a plane number, written whole to the Map Mask (the
// adapter uses its low four bits). Rotating it steps to the neighbouring plane.
#pragma once
#include <cstdint>

constexpr uint8_t plane_walk_start = 0x11;  // plane 0; seen again after a step right from plane 3
constexpr uint8_t plane_walk_end = 0x88;    // plane 3; seen again after a step left from plane 0

inline uint8_t plane_walk_of(uint16_t x) { return static_cast<uint8_t>(plane_walk_start << (x & 3)); }

inline uint8_t plane_walk_right(uint8_t walk) { return static_cast<uint8_t>((walk << 1) | (walk >> 7)); }

inline uint8_t plane_walk_left(uint8_t walk) { return static_cast<uint8_t>((walk >> 1) | (walk << 7)); }
