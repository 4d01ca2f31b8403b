// What a frame must show however scan-out reuses what it drew before: the same frame drawn from
// scratch by a copy of the adapter, whose new sink has it draw every line anew.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "adapter_test_support.h"

namespace adapter_test {

// The next frame to begin, drawn from the adapter as it is now, planes, registers, DAC and beam,
// with every scan line kept. Called between frames (the beam past the display), once the program
// has done what it does before that frame begins; the adapter itself is left as it was.
inline RecordedFrame drawn_from_scratch(bool text_frames = false) {
    EXPECT_NE(vga_adapter.scan_line(), 0) << "called between frames";
    const auto copy = std::make_unique<VgaAdapter>(vga_adapter);
    RecordingSink sink;
    sink.text_frames = text_frames;
    copy->set_sink(&sink);
    copy->advance_frame();  // to the frame's start
    copy->advance_frame();  // through it, to the start of the one after
    copy->set_sink(nullptr);
    EXPECT_EQ(sink.frames.size(), 1u);
    return sink.frames.empty() ? RecordedFrame{} : sink.frames.front();
}

// A delivered frame shows what the fresh drawing shows: its picture rows, and its scan lines if kept.
inline void expect_same_picture(const RecordedFrame& shown, const RecordedFrame& fresh) {
    ASSERT_EQ(shown.width, fresh.width);
    ASSERT_EQ(shown.height, fresh.height);
    for (int row = 0; row < shown.height; ++row)
        for (int x = 0; x < shown.width; ++x)
            ASSERT_EQ(shown.pixel(x, row), fresh.pixel(x, row)) << "pixel " << x << ", row " << row;
    if (shown.lines.empty()) return;
    for (int line = 0; line < shown.scan_lines; ++line)
        for (int x = 0; x < shown.width; ++x)
            ASSERT_EQ(shown.line_pixel(x, line), fresh.line_pixel(x, line)) << "pixel " << x << ", scan line " << line;
}

// The next frame, from between frames to between frames again (the start of the vertical retrace),
// as its fresh drawing shows it, and whether the sink is told it is unchanged.
inline void expect_next_frame_as_fresh(const RecordingSink& sink, bool expect_unchanged) {
    const RecordedFrame fresh = drawn_from_scratch(sink.text_frames);
    const size_t delivered = sink.frames.size();
    wait_frame_start();
    wait_retrace_start();
    ASSERT_EQ(sink.frames.size(), delivered + 1);
    expect_same_picture(sink.frames.back(), fresh);
    EXPECT_EQ(sink.frames.back().unchanged, expect_unchanged);
}

}  // namespace adapter_test
