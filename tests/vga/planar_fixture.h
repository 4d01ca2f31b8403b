// Shared set-up of the library tests: the adapter model from power-on and a mode set up on it, and
// reads of pixels straight from the model's planes.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine/frame_sink.h"
#include "platform/machine/vga_adapter.h"
#include "support/fresh_machine.h"
#include "vga/vga.h"

// Pixel (x, y) of a page as the planes hold it, by the planar address rule.
inline uint8_t plane_pixel(uint16_t page_start, uint16_t x, uint16_t y) {
    const uint16_t offset = static_cast<uint16_t>(page_start + y * vga_state.bytes_per_line + (x >> 2));
    return vga_adapter.plane(x & 3)[offset];
}

inline uint8_t page0_pixel(uint16_t x, uint16_t y) { return plane_pixel(0, x, y); }

// The machine from power-on and the library as before its first mode set-up, with no layout or
// font pointer left by another test's mode.
class FreshLibrary : public FreshMachine {
protected:
    void SetUp() override {
        FreshMachine::SetUp();
        vga_state = VgaState{};
    }
    void TearDown() override {
        vga_state = VgaState{};
        FreshMachine::TearDown();
    }
};

// The show's layout: mode 0, a 640 x 400 virtual screen in one page.
class ShowLayout : public FreshLibrary {
protected:
    void SetUp() override {
        FreshLibrary::SetUp();
        ASSERT_EQ(vga_init_mode(0, 640, 400, 1), -1);
    }
};

// Mode 0 with its smallest virtual screen: four 320 x 200 pages.
class FourPages : public FreshLibrary {
protected:
    void SetUp() override {
        FreshLibrary::SetUp();
        ASSERT_EQ(vga_init_default_mode(0), -1);
    }
};

// Keeps the pixel rows of the last finished frame.
class LastFrame : public FrameSink {
public:
    void frame(const Frame& f) override {
        width = f.width;
        height = f.height;
        scan_lines = f.scan_lines;
        ++count;
        pixels.assign(f.pixels, f.pixels + f.width * f.height);
    }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    int width = 0, height = 0, scan_lines = 0, count = 0;
    std::vector<uint32_t> pixels;
};

// A palette in which every index has its own colour: red = index mod 64, green = index / 64.
inline void load_distinct_palette() {
    uint8_t palette[768];
    for (int i = 0; i < 256; ++i) {
        palette[i * 3] = static_cast<uint8_t>(i & 63);
        palette[i * 3 + 1] = static_cast<uint8_t>(i >> 6);
        palette[i * 3 + 2] = 0;
    }
    vga_palette_load(palette, 0, 255, 0);
}

// How three 6-bit DAC levels look on the screen: each widened to 8 bits, as 0x00RRGGBB.
inline uint32_t shown_colour(const uint8_t* levels) {
    uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) {
        rgb = (rgb << 8) | static_cast<uint32_t>((levels[c] << 2) | (levels[c] >> 4));
    }
    return rgb;
}

// The displayed colour of an index under load_distinct_palette().
inline uint32_t distinct_colour(uint8_t index) {
    const uint8_t levels[3] = {static_cast<uint8_t>(index & 63), static_cast<uint8_t>(index >> 6), 0};
    return shown_colour(levels);
}

// The show's layout with every pixel of the page told apart by its place and shown in its own
// colour, keeping the last finished frame: what a frame shows can be traced back to the page.
class PatternedShowLayout : public ShowLayout {
protected:
    static uint8_t pattern(int x, int y) { return static_cast<uint8_t>(x + 3 * y); }

    void SetUp() override {
        ShowLayout::SetUp();
        vga_adapter.set_sink(&sink);
        load_distinct_palette();
        uint8_t row[640];
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 640; ++x) row[x] = pattern(x, y);
            vga_blit(row, 0, static_cast<int16_t>(y), 640, 1);
        }
    }

    LastFrame sink;
};
