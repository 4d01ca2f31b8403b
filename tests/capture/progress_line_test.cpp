// The run's progress as a person sees it: on a terminal one line on standard error, rewritten in
// place, that the program's own text on the same terminal goes around; nothing of it in a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "capture/capture_run.h"
#include "driver/terminal_session.h"
#include "support/scratch_directory.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/progress_line.h"

namespace {

using capture_run::capture;
using capture_run::contents;

TEST(ProgressText, TellsFramesEmulatedSecondsSpeedAndTimeLeft) {
    const struct {
        uint64_t frames;
        double emulated;
        double expected;
        double wall;
        const char* text;
    } cases[] = {
        {1, 0.014, 271.3, 0.0, "1 frames  0.0/~271 emulated s"},  // no speed yet
        {5120, 73.1, 271.3, 7.46, "5120 frames  73.1/~271 emulated s  9.8x real time  0:20 left"},
        {19016, 275.0, 271.3, 25.0, "19016 frames  275.0/~271 emulated s  11.0x real time  0:00 left"},
        {700, 10.0, 3610.0, 10.0, "700 frames  10.0/~3610 emulated s  1.0x real time  60:00 left"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progress_text(c.frames, c.emulated, c.expected, c.wall), c.text);
    }
}

// The tool run as from a shell on a terminal, its standard output and error both on it. The
// prompt's line ends mid-line, so the progress goes on the row below and the cursor goes back
// to the prompt's end for the answer's echo; the closing line stays whole; the summary comes in
// place of the progress line.
TEST(ProgressLine, OnATerminalRewrittenInPlaceAroundTheProgramsText) {
    ScratchDirectory scratch;
    SessionPlan plan;
    plan.program = capture_run::tool;
    plan.arguments = {"vintrell-capture", "--exe", capture_run::show, "--time", "1000",
                      "--video", "v.mkv", "--scale", "1", "--to", "0"};
    plan.directory = scratch.path().string();
    const SessionResult result = run_on_terminal(plan);
    ASSERT_EQ(result.exit_status, 0) << result.output;
    const std::string& output = result.output;

    const std::regex drawn("\r(\x1b\\[0m)?(\\d+) frames  \\d+\\.\\d/~271 emulated s"
                           "(  \\d+\\.\\dx real time  \\d+:\\d\\d left)?\x1b\\[K");
    std::vector<size_t> lines;
    for (auto line = std::sregex_iterator(output.begin(), output.end(), drawn); line != std::sregex_iterator();
         ++line) {
        lines.push_back(static_cast<size_t>(line->position()));
    }
    ASSERT_FALSE(lines.empty()) << output;

    const size_t prompt = output.find("(y/n)? ");
    ASSERT_NE(prompt, std::string::npos) << output;
    ASSERT_GT(lines.front(), prompt);
    const std::string before_first = output.substr(prompt + 7, lines.front() - prompt - 7);
    EXPECT_NE(before_first.find('\n'), std::string::npos) << "the first line goes on a row of its own below the prompt";
    EXPECT_EQ(before_first.find_first_not_of("\r\n"), std::string::npos) << before_first;
    EXPECT_NE(output.find("\r\x1b[K\x1b[A\x1b[32Gy", prompt), std::string::npos)
        << "the answer's echo comes after the prompt, the line taken off first";
    EXPECT_NE(output.find("Thanks for watching \x1b[92;40mVintrell\x1b[96;40m by Quorlax!"), std::string::npos)
        << output;

    const size_t summary = output.find("vintrell-capture: 19016 frames, 271.");
    ASSERT_NE(summary, std::string::npos) << output;
    const size_t taken_off = output.rfind("\r\x1b[K", summary);
    EXPECT_GT(taken_off, lines.back()) << "the last line is taken off before the summary";
    EXPECT_EQ(output.substr(taken_off, summary - taken_off).find(" frames  "), std::string::npos);
}

TEST(ProgressLine, ItsRunsExpectedLengthIsTheRealOne) {
    ScratchDirectory scratch;
    ASSERT_EQ(capture("--time 1000 --video v.mkv --scale 1 --to 0"), 0) << contents("err.txt");
    double emulated = 0.0;
    ASSERT_EQ(std::sscanf(contents("err.txt").c_str(), "vintrell-capture: %*d frames, %lf emulated", &emulated), 1);
    EXPECT_NEAR(emulated, video_answer_after + show_seconds + video_hold_end, 0.2);
}

TEST(ProgressLine, NoneWhenStandardErrorIsAFile) {
    ScratchDirectory scratch;
    ASSERT_EQ(capture("--time 1000 --video v.mkv --scale 1 --to 0"), 0);
    const std::string said = contents("err.txt");
    EXPECT_EQ(said.find('\r'), std::string::npos) << said;
    EXPECT_EQ(said.find("\x1b"), std::string::npos) << said;
    EXPECT_EQ(said.rfind("vintrell-capture: 19016 frames, ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "the summary line alone";
}

}  // namespace
