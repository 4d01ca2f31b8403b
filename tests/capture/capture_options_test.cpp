/*
 * Holds the command line's rules in place: which arguments parse_capture_options() takes, what it
 * puts in CaptureOptions and what it says when it refuses. The parsing tests go through the local
 * parse(), then look at the filled options or at the error text. frame_in_range() and
 * png_frame_chosen() are tested on options set by hand, so their results do not depend on the
 * parser. The last test searches the help text for options and exit statuses.
 */
#include "tools/capture/capture_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the vector by value because the program name has to go in front: the parser gets it as
// argument 0, and the count includes it. With {} the parser sees a count of 1.
bool parse(std::vector<const char*> arguments, CaptureOptions& options, std::string& error) {
    arguments.insert(arguments.begin(), "vintrell-capture");
    return parse_capture_options(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(CaptureOptions, DefaultsAnswerYesAtTheTimeOfTheRun) {
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_EQ(options.answer, 'y');
    EXPECT_EQ(options.answer_after, 0.0);
    EXPECT_EQ(options.hold_end, 0.0);
    EXPECT_EQ(options.from, first_frame);
    EXPECT_EQ(options.to, last_frame);
    EXPECT_FALSE(options.time_given);
    EXPECT_TRUE(options.key_frames.empty());
    EXPECT_TRUE(options.exe.empty());
    // 0 cannot be given on the command line, where --scale 0 is refused; with it the recorder
    // writes pictures at their own size.
    EXPECT_EQ(options.scale, 0);
    EXPECT_FALSE(options.help);
}

TEST(CaptureOptions, EveryOptionTakesItsValue) {
    CaptureOptions options;
    std::string error;
    // 4294967295 is the largest 32-bit value and still a time; one more is refused below. --every
    // passes beside --video here because --png is given too.
    ASSERT_TRUE(parse({"--answer", "N", "--answer-after", "2.5", "--hold-end", "0", "--time", "4294967295",
                       "--key-at", "900", "--key-at", "12", "--exe", "/x/vintrell", "--png", "frames", "--from", "5",
                       "--to", "50", "--every", "3", "--scale", "4", "--digest", "d.txt", "--video", "show.mkv",
                       "--help"},
                      options, error))
        << error;
    EXPECT_EQ(options.answer, 'N');
    EXPECT_EQ(options.answer_after, 2.5);
    EXPECT_EQ(options.hold_end, 0.0);  // given, so not the video's 3
    EXPECT_TRUE(options.time_given);
    EXPECT_EQ(options.time, 4294967295u);
    EXPECT_EQ(options.key_frames, (std::vector<uint64_t>{12, 900}));  // in frame order
    EXPECT_EQ(options.exe, "/x/vintrell");
    EXPECT_EQ(options.png_directory, "frames");
    EXPECT_EQ(options.from, 5);
    EXPECT_EQ(options.to, 50);
    EXPECT_EQ(options.every, 3u);
    EXPECT_EQ(options.scale, 4);
    EXPECT_EQ(options.digest_path, "d.txt");
    EXPECT_EQ(options.video_path, "show.mkv");
    EXPECT_TRUE(options.help);
}

TEST(CaptureOptions, AVideoWaitsToShowTheWarningAndTheClosingLine) {
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--video", "show.mp4"}, options, error)) << error;
    EXPECT_EQ(options.answer_after, 4.0);
    EXPECT_EQ(options.hold_end, 3.0);
    CaptureOptions stills;
    // A value may begin with a dash: -300 and -1 are read as numbers, and PNG files may be chosen
    // from before frame 0.
    ASSERT_TRUE(parse({"--png", "frames", "--digest", "d.txt", "--from", "-300", "--to", "-1"}, stills, error))
        << error;
    EXPECT_EQ(stills.answer_after, 0.0);
    EXPECT_EQ(stills.hold_end, 0.0);
    EXPECT_EQ(stills.from, -300);
    EXPECT_EQ(stills.to, -1);
}

TEST(CaptureOptions, NamedAnswerKeys) {
    // Names give character codes; a single character stands for itself with its case kept, so Y
    // gives 'Y' and not the default 'y'.
    const std::pair<const char*, int> cases[] = {{"enter", 13}, {"escape", 27}, {"space", ' '}, {"Y", 'Y'}};
    for (const auto& [name, key] : cases) {
        CaptureOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--answer", name}, options, error)) << name;
        EXPECT_EQ(options.answer, key) << name;
    }
}

TEST(CaptureOptions, RefusesWhatItCannotUse) {
    // Numbers must be plain from end to end. strtod() would take "1.", ".5", "1e3" and "0x10", and
    // strtol() would skip the space in " 3", so a bare library conversion would let these cases
    // through. Others lie outside a limit: 4294967296 for --time, 0 and 17 for --scale, 0 for
    // --every.
    const std::vector<std::vector<const char*>> cases = {
        {"--frames"}, {"video.mp4"},       {"--time"},          {"--time", "-1"},       {"--time", "4294967296"},
        {"--time", "12s"}, {"--key-at", "x"}, {"--every", "0"}, {"--scale", "0"},     {"--scale", "17"},
        {"--answer", "yes"}, {"--answer", ""}, {"--png", ""},     {"--from", " 3"},
        {"--from", "-"}, {"--to", "--5"}, {"--answer-after", "-1"}, {"--answer-after", "1."},
        {"--answer-after", ".5"}, {"--answer-after", "1e3"}, {"--answer-after", "3601"}, {"--hold-end", "0x10"},
        {"--hold-end", ""},
    };
    for (const auto& arguments : cases) {
        CaptureOptions options;
        std::string error;
        EXPECT_FALSE(parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

TEST(CaptureOptions, OptionsThatWouldChangeNothingAreRefused) {
    // A negative bound is refused for a video even when --png is there too, as the last case
    // shows; with PNG files and no video, -300 to -1 passes.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--from", "5"}, "--from needs --png or --video"},
        {{"--to", "5", "--digest", "d.txt"}, "--to needs --png or --video"},
        {{"--scale", "2", "--digest", "d.txt"}, "--scale needs --png or --video"},
        {{"--every", "2", "--video", "show.mp4"}, "--every needs --png: a video keeps every frame"},
        {{"--png", "frames", "--from", "10", "--to", "5"}, "--from 10 is after --to 5"},
        {{"--video", "show.mp4", "--from", "-5"},
         "--from -5: a video's frames before frame 0 cannot be chosen by number (without --from it begins with "
         "the first)"},
        {{"--video", "show.mp4", "--png", "frames", "--to", "-1"},
         "--to -1: a video's frames before frame 0 cannot be chosen by number (without --from it begins with "
         "the first)"},
    };
    for (const auto& [arguments, message] : cases) {
        CaptureOptions options;
        std::string error;
        EXPECT_FALSE(parse(arguments, options, error)) << message;
        // The whole text is compared. The "(see --help)" that the tool prints after such a message
        // is not part of what the parser returns.
        EXPECT_EQ(error, message);
    }
    // The range includes both ends, so --from 7 --to 7 is one frame and not an empty range.
    CaptureOptions options;
    std::string error;
    EXPECT_TRUE(parse({"--video", "show.mp4", "--from", "7", "--to", "7", "--scale", "1"}, options, error)) << error;
}

TEST(CaptureOptions, VideoFramesFromTo) {
    CaptureOptions options;
    options.from = 10;
    options.to = 20;
    options.every = 5;  // PNG files only: a video keeps every frame of its range
    const std::pair<int64_t, bool> cases[] = {{9, false}, {10, true}, {11, true}, {20, true}, {21, false}};
    for (const auto& [index, chosen] : cases) {
        EXPECT_EQ(frame_in_range(options, index), chosen) << index;
    }
}

TEST(CaptureOptions, PngFramesFromToEvery) {
    CaptureOptions options;
    options.from = 10;
    options.to = 20;
    options.every = 5;
    // Steps count from options.from: 10, 15 and 20 are chosen, 11 falls between, and 25 fits the
    // step but lies past options.to.
    const std::pair<int64_t, bool> cases[] = {{9, false}, {10, true}, {11, false}, {15, true},
                                              {20, true}, {21, false}, {25, false}};
    for (const auto& [index, chosen] : cases) {
        EXPECT_EQ(png_frame_chosen(options, index), chosen) << index;
    }
    EXPECT_TRUE(png_frame_chosen(CaptureOptions{}, 123456));
    EXPECT_TRUE(png_frame_chosen(CaptureOptions{}, -140));
}

// Without --from, --every counts from frame 0 both ways, so the frames from 0 on are those of a
// run without text frames.
TEST(CaptureOptions, PngFramesBeforeFrameZero) {
    // With a step of 70 from frame 0 the choice is -140, -70, 0, 70. Starting at -100 it is -100,
    // -30, 40, and -140 is out of range.
    CaptureOptions from_zero;
    from_zero.every = 70;
    CaptureOptions from_before;
    from_before.from = -100;
    from_before.every = 70;
    const struct {
        int64_t number;
        bool from_zero;
        bool from_before;
    } cases[] = {{-141, false, false}, {-140, true, false}, {-100, false, true}, {-70, true, false},
                 {-30, false, true},   {0, true, false},    {40, false, true},   {70, true, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(png_frame_chosen(from_zero, c.number), c.from_zero) << c.number;
        EXPECT_EQ(png_frame_chosen(from_before, c.number), c.from_before) << c.number;
    }
}

TEST(CaptureOptions, HelpSaysWhatAFrameIs) {
    const std::string help = capture_help();
    EXPECT_NE(help.find("Frame 0 is the first frame that begins after the first"), std::string::npos);
    for (const char* option : {"--answer", "--answer-after", "--hold-end", "--time", "--key-at", "--exe", "--png",
                               "--from", "--to", "--every", "--scale", "--digest", "--video"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // The match spans a line break, so rewrapping this paragraph of the help fails the test.
    EXPECT_NE(help.find("2 when the options or the outputs are refused before\n"
                        "the run; 3 when an output failed during the run"),
              std::string::npos);
}

}  // namespace
