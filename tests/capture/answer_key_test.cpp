/*
 * Drives the machine's keyboard and frame clock to check when a preset key arrives. Waiting for
 * the key moves the clock on by whole frames; looking whether one is there does not.
 */
#include "tools/capture/answer_key.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/host/program_run.h"
#include "platform/host/stop_request.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/vga_adapter.h"
#include "support/fresh_host.h"

namespace {

using AnswerKey = FreshHost;

uint64_t frame_ticks() { return vga_adapter.line_ticks() * static_cast<uint64_t>(vga_adapter.total_lines()); }

// The machine from power-on, in text mode: whole frames of 1/70.087 s go by until the answer.
TEST_F(AnswerKey, ComesThatLongAfterTheWaitBeginsAsAFrameBegins) {
    const struct {
        double seconds;
        // The delay is rounded up to whole frames: 0.5 * 70.087 = 35.04 gives 36, and 2.0 * 70.087
        // = 140.17 gives 141.
        uint64_t frames;
    } cases[] = {{0.0, 0}, {0.5, 36}, {2.0, 141}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        vga_adapter.reset();
        answer_key_install('y', c.seconds);
        EXPECT_FALSE(keyboard_key_waiting()) << "a look at the buffer is no wait";
        EXPECT_EQ(vga_adapter.now_ticks(), 0u);
        EXPECT_EQ(keyboard_read_key(), 'y');
        EXPECT_EQ(vga_adapter.now_ticks(), c.frames * frame_ticks());
        EXPECT_EQ(keyboard_read_key(), keyboard_no_character) << "one answer, then no more keys";
        EXPECT_EQ(vga_adapter.now_ticks(), c.frames * frame_ticks());
    }
}

TEST_F(AnswerKey, AStopEndsTheWait) {
    answer_key_install('y', 3600.0);
    // The stop is already pending when the wait begins, so no frame goes by and the program ends
    // with 128 + SIGINT.
    stop_request(SIGINT);
    EXPECT_EQ(run_program([] { return keyboard_read_key(); }), 128 + SIGINT);
    EXPECT_EQ(vga_adapter.now_ticks(), 0u);
}

}  // namespace
