/*
 * Checks how the program's own status combines with whether its output came out whole: a failed
 * output replaces 0 or 1, while 130 and 143 pass through unchanged.
 */
#include "tools/capture/capture_status.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(CaptureStatus, AFailedOutputOutweighsTheProgramsStatusButNotAStop) {
    const std::tuple<int, bool, int> cases[] = {
        {0, true, 0}, {1, true, 1}, {0, false, capture_failed_status}, {1, false, capture_failed_status},
        {130, true, 130}, {130, false, 130}, {143, false, 143},
    };
    for (const auto& [program, whole, tool] : cases) {
        EXPECT_EQ(capture_exit_status(program, whole), tool) << program << (whole ? " whole" : " failed");
    }
}

}  // namespace
