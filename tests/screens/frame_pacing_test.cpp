#include "platform/screens/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

constexpr double frame = 1.0 / 70.086;

TEST(PacingDelay, HoldsEmulatedTimeToHostTime) {
    PacingAnchor anchor;
    EXPECT_EQ(pacing_delay(anchor, 5.0, 100.0), 0.0);  // the first frame anchors
    // The host is ahead of the show by a little: sleep the difference.
    EXPECT_NEAR(pacing_delay(anchor, 5.0 + frame, 100.002), frame - 0.002, 1e-12);
    // A whole second of emulated sleep is a whole second of host time.
    EXPECT_NEAR(pacing_delay(anchor, 6.0 + frame, 100.5), 0.5 + frame, 1e-12);
}

TEST(PacingDelay, CatchesUpSmallLagsWithoutDrift) {
    PacingAnchor anchor;
    pacing_delay(anchor, 0.0, 10.0);
    EXPECT_EQ(pacing_delay(anchor, 1.0, 11.1), 0.0);  // 0.1 s late: run on at once
    // The anchor stays, so the lag is made up and the show stays in time with the host.
    EXPECT_NEAR(pacing_delay(anchor, 2.0, 11.5), 0.5, 1e-12);
}

TEST(PacingDelay, StartsAfreshAfterALongStallOrAReset) {
    PacingAnchor anchor;
    pacing_delay(anchor, 0.0, 10.0);
    EXPECT_EQ(pacing_delay(anchor, 1.0, 13.0), 0.0);  // two seconds late: no rush to catch up
    EXPECT_NEAR(pacing_delay(anchor, 1.5, 13.0), 0.5, 1e-12);
    EXPECT_EQ(pacing_delay(anchor, 0.2, 13.1), 0.0);  // emulated time went back: a new run
    EXPECT_NEAR(pacing_delay(anchor, 0.7, 13.1), 0.5, 1e-12);
}

}  // namespace
