// The show's screen for scene tests: the adapter model from power-on in the show's layout, a sink
// that looks at every finished frame, and reads of the planes and of the picture as shown.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "archive/archive.h"
#include "assets/font.h"
#include "driver/random.h"
#include "platform/machine/frame_sink.h"
#include "platform/machine/vga_adapter.h"
#include "vga/planar_fixture.h"
#include "vga/vga.h"

// How palette index i looks on the screen with the DAC as it is now.
inline uint32_t dac_colour(uint8_t index) {
    return shown_colour(vga_adapter.dac_entry(index));
}

// Pixel (x, y) of page 0 as the planes hold it (offsets wrap at 65536 as the adapter's do).
inline uint8_t video_pixel(int x, int y) {
    return page0_pixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

// All four planes, one after the other: what a call wrote shows as a difference of two copies.
inline std::vector<uint8_t> all_planes() {
    std::vector<uint8_t> all;
    for (int p = 0; p < 4; ++p) {
        all.insert(all.end(), vga_adapter.plane(p), vga_adapter.plane(p) + 65536);
    }
    return all;
}

class FrameWatcher : public FrameSink {
public:
    void frame_begins(uint64_t index, double) override {
        if (on_begin) {
            on_begin(index);
        }
    }
    void frame(const Frame& frame) override {
        ++count;
        last.assign(frame.pixels, frame.pixels + frame.width * frame.height);
        if (on_frame) {
            on_frame(frame);
        }
    }
    int count = 0;
    std::vector<uint32_t> last;
    std::function<void(uint64_t)> on_begin;
    std::function<void(const Frame&)> on_frame;
};

// Besides the machine and the library (ShowLayout), the state the scenes keep between calls:
// the random generator starts from the seed of the clock as reset, and no archive stays open
// and no font loaded after the test, also when a scene ended the process.
class ShowScreen : public ShowLayout {
protected:
    void SetUp() override {
        ShowLayout::SetUp();
        seed_random();
        vga_adapter.set_sink(&watcher);
    }
    void TearDown() override {
        release_font();
        archive_close();
        ShowLayout::TearDown();
    }

    // The picture that a window at (wx, wy) with split line v shows, from video memory and DAC as
    // they are now: lines above the split show the window, the lines from the split on page 0
    // from its first row.
    static std::vector<uint32_t> expected_screen(int wx, int wy, int v) {
        std::vector<uint32_t> screen(320 * 200);
        for (int s = 0; s < 200; ++s) {
            for (int x = 0; x < 320; ++x) {
                const uint8_t index = s < v ? video_pixel(wx + x, wy + s) : video_pixel(x, s - v);
                screen[s * 320 + x] = dac_colour(index);
            }
        }
        return screen;
    }

    FrameWatcher watcher;
};
