/*
 * Runs the capture tool with different options and judges each run by its exit status and by the
 * text files it leaves: the program's output, the tool's messages and the frame digest. Two runs
 * at one set time must agree, a declined prompt must record nothing, and a bad option must stop
 * the run early.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "capture/capture_run.h"
#include "support/scratch_directory.h"

namespace {

using capture_run::capture;
using capture_run::contents;

TEST(CaptureTool, TheSameTimeGivesTheSameFramesAtTheAdaptersRate) {
    ScratchDirectory scratch;
    ASSERT_EQ(capture("--time 1000 --digest first.txt"), 0) << contents("err.txt");
    EXPECT_NE(contents("out.txt").find("Thanks for watching "), std::string::npos);
    ASSERT_EQ(capture("--time 1000 --digest second.txt"), 0) << contents("err.txt");
    const std::string first = contents("first.txt");
    EXPECT_EQ(first, contents("second.txt"));

    std::istringstream lines(first);
    uint64_t index = 0;
    double time = 0.0;
    std::string hash;
    uint64_t expected = 0;
    double start = 0.0;
    // Reading also stops at the first malformed line, so the count checked after the loop guards
    // against a digest cut short.
    while (lines >> index >> time >> hash) {
        ASSERT_EQ(index, expected) << "frames are numbered from 0 without gaps";
        if (index == 0) {
            // Times are measured from the first frame, which need not start at 0: frame 1000 is
            // due 14.268 seconds after it.
            start = time;
        }
        // The digest keeps 6 decimals of each frame's start.
        ASSERT_NEAR(time, start + index * 1796.0 / 125875.0, 1e-6) << "frame " << index;
        ASSERT_EQ(hash.size(), 16u);
        ++expected;
    }
    EXPECT_GT(expected, 10000u);  // the whole show: several minutes of frames
    const std::string summary = contents("err.txt");
    // Searching backwards from position 0 matches only at the very start. The first digest's count
    // serves because both digests are equal.
    EXPECT_EQ(summary.rfind("vintrell-capture: " + std::to_string(expected) + " frames, ", 0), 0u) << summary;
    EXPECT_NE(summary.find(" emulated seconds, "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" wall seconds, exit status 0"), std::string::npos) << summary;
}

TEST(CaptureTool, ADeclinedPromptShowsNoFrames) {
    ScratchDirectory scratch;
    ASSERT_EQ(capture("--answer n --digest d.txt"), 0);
    EXPECT_NE(contents("out.txt").find("(y/n)? n\n\nOkay.  See you.\n"), std::string::npos) << contents("out.txt");
    EXPECT_EQ(contents("d.txt"), "");
    EXPECT_EQ(contents("err.txt").rfind("vintrell-capture: 0 frames, ", 0), 0u) << contents("err.txt");
}

TEST(CaptureTool, BadOptionsAreRefusedWithAHint) {
    ScratchDirectory scratch;
    EXPECT_EQ(capture("--scale 99"), 2);
    EXPECT_NE(contents("err.txt").find("see --help"), std::string::npos);
    EXPECT_EQ(contents("out.txt"), "");  // the program did not run
}

}  // namespace
