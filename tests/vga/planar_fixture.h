// Shared set-up of the library tests: the adapter model from power-on and a mode set up on it, and
// reads of pixels straight from the model's planes.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/vga_adapter.h"
#include "vga/vga.h"

// Pixel (x, y) of a page as the planes hold it, by the planar address rule.
inline uint8_t plane_pixel(uint16_t page_start, uint16_t x, uint16_t y) {
    const uint16_t offset = static_cast<uint16_t>(page_start + y * vga_state.bytes_per_line + (x >> 2));
    return vga_adapter.plane(x & 3)[offset];
}

inline uint8_t page0_pixel(uint16_t x, uint16_t y) { return plane_pixel(0, x, y); }

// The show's layout: mode 0, a 640 x 400 virtual screen in one page.
class ShowLayout : public ::testing::Test {
protected:
    void SetUp() override {
        vga_adapter.reset();
        ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    }
};

// Mode 0 with its smallest virtual screen: four 320 x 200 pages.
class FourPages : public ::testing::Test {
protected:
    void SetUp() override {
        vga_adapter.reset();
        ASSERT_EQ(vga_init_default_mode(0), -1);
    }
};
