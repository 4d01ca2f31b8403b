// Time passing while the CPU waits: advance_frame() runs the beam on to the next frame's start.
#include "adapter_test_support.h"

namespace adapter_test {
namespace {

class AdvanceFrame : public AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        sink.text_frames = true;
        sink.keep_pictures = false;
        vga_adapter.set_sink(&sink);
    }

    static uint64_t frame_ticks() { return vga_adapter.line_ticks() * static_cast<uint64_t>(vga_adapter.total_lines()); }
};

// From power-on the beam is at scan line 0 of a frame that never began; from a retrace wait it is
// part of the way through one. Either way each call ends as the next frame begins, having
// delivered the frame before.
TEST_F(AdvanceFrame, EachCallEndsAsTheNextFrameBeginsInTextAndGraphicsModes) {
    const struct {
        const char* what;
        uint16_t mode;  // 0: as at power-on
        bool graphics;
    } cases[] = {{"power-on", 0, false}, {"mode 3", 0x0003, false}, {"mode 0x13", 0x0013, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vga_adapter.reset();
        if (c.mode != 0) {
            BiosRegisters regs;
            regs.ax = c.mode;
            bios_video(regs);
            wait_retrace_start();
        }
        sink.frames.clear();
        sink.begins.clear();
        sink.text_begins.clear();
        vga_adapter.advance_frame();
        EXPECT_EQ(vga_adapter.scan_line(), 0);
        const uint64_t first_start = vga_adapter.now_ticks();
        EXPECT_EQ(sink.frames.size(), 0u) << "the frame in progress had not begun as a whole";
        for (size_t call = 1; call <= 3; ++call) {
            vga_adapter.advance_frame();
            EXPECT_EQ(vga_adapter.scan_line(), 0);
            EXPECT_EQ(vga_adapter.now_ticks(), first_start + call * frame_ticks());
            ASSERT_EQ(sink.frames.size(), call);
            EXPECT_EQ(sink.frames.back().text, !c.graphics);
            EXPECT_NEAR(sink.frames.back().time,
                        static_cast<double>(first_start + (call - 1) * frame_ticks()) / VgaAdapter::ticks_per_second,
                        1e-12);
        }
        EXPECT_EQ((c.graphics ? sink.begins.size() : sink.text_begins.size()), 4u) << "each begin announced";
        // The status port shows this instant at once: the beam on the first line's active part.
        EXPECT_EQ(inb(0x3DA) & 0x09, 0);
        EXPECT_EQ(vga_adapter.now_ticks(), first_start + 3 * frame_ticks());
    }
}

}  // namespace
}  // namespace adapter_test
