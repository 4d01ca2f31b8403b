// The capture tool as a user meets its failures: what can be checked before the run is refused
// at once with one line and status 2; an output that fails during the run ends it with status 3
// and a line saying which output and after how many frames; Ctrl+C and a kill leave whole files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "capture/capture_run.h"
#include "support/saved_environment.h"
#include "support/scratch_directory.h"

namespace {

using capture_run::capture;
using capture_run::contents;
using capture_run::lines_of;

// A stand-in for ffmpeg in directory, the script's body after "#!/bin/sh"; `ffmpeg -version`
// succeeds unless the body says otherwise.
void write_ffmpeg(const std::string& directory, const std::string& body, const std::string& first_line = "#!/bin/sh") {
    std::filesystem::create_directory(directory);
    const std::string path = directory + "/ffmpeg";
    std::ofstream(path) << first_line << "\n" << body;
    chmod(path.c_str(), 0755);
}

// The body of a stand-in ffmpeg's script that reads count BMP images from its standard input, each
// as long as its header says, and no more.
std::string take_images(int count) {
    return "for i in $(seq " + std::to_string(count) +
           "); do size=$(head -c 6 | od -An -tu4 -j2 | tr -d ' '); head -c $((size - 6)) >/dev/null; done\n";
}

// The bytes of the smallest BMP image the tool sends of a frame of width x height: 8-bit, of one
// colour.
long long smallest_image(int width, int height) { return 54 + 4 + static_cast<long long>(width) * height; }

std::string run(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 256> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        output += buffer.data();
    }
    return output;
}

// The video's stream as ffprobe reads it, every frame decoded.
std::string probe(const std::string& video) {
    return run("ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=codec_name,nb_read_frames "
               "-of default=noprint_wrappers=1 'file:" + video + "'");
}

// The frame count of the summary line "vintrell-capture: N frames, ...", -1 if there is none.
long long summary_frames(const std::string& line) {
    long long frames = -1;
    return std::sscanf(line.c_str(), "vintrell-capture: %lld frames, ", &frames) == 1 ? frames : -1;
}

// Each line "NUMBER SECONDS HASH", the numbers rising (the text frames before frame 0 have
// negative ones): the number of lines, -1 if one is not.
long long whole_digest_lines(const std::string& digest) {
    if (!digest.empty() && digest.back() != '\n') {
        return -1;
    }
    const std::regex line_form("(-?\\d+) \\d+\\.\\d{6} [0-9a-f]{16}");
    long long count = 0;
    long long last = 0;
    for (const std::string& line : lines_of(digest)) {
        std::smatch parts;
        if (!std::regex_match(line, parts, line_form) || (count > 0 && std::stoll(parts[1]) <= last)) {
            return -1;
        }
        last = std::stoll(parts[1]);
        ++count;
    }
    return count;
}

// PATH, which the tools started by start_capture() inherit, is put back after each test.
class CaptureFailures : public ::testing::Test {
protected:
    SavedEnvironment path{{"PATH"}};
    ScratchDirectory scratch;
};

TEST_F(CaptureFailures, WhatCanBeCheckedIsRefusedBeforeTheRun) {
    std::ofstream("plain") << "x";
    std::filesystem::create_directory("folder.mkv");
    std::filesystem::create_directory("no-ffmpeg");
    write_ffmpeg("broken-ffmpeg", "", "#!/nonexistent/shell");
    write_ffmpeg("failing-ffmpeg", "exit 1\n");
    struct Case {
        const char* arguments;
        const char* environment;
        const char* line;  // what the tool says, after "vintrell-capture: "
    };
    const Case cases[] = {
        {"--video /nonexistent/dir/x.mp4", "",
         "--video /nonexistent/dir/x.mp4 cannot be written (/nonexistent/dir: No such file or directory)"},
        {"--video /sys/x.mp4", "", "--video /sys/x.mp4 cannot be written (/sys: Permission denied)"},
        {"--video plain/x.mp4", "", "--video plain/x.mp4 cannot be written (Not a directory)"},
        {"--video folder.mkv", "", "--video folder.mkv cannot be written (Is a directory)"},
        {"--video -1", "",
         "--video -1: the name needs an extension, by which ffmpeg chooses the format (.mp4, .mkv, ...)"},
        {"--video x.mp4", "PATH=no-ffmpeg",
         "--video x.mp4 needs ffmpeg, which is not on PATH (on Debian: apt-get install ffmpeg)"},
        {"--video x.mp4", "PATH=broken-ffmpeg",
         "--video x.mp4 needs ffmpeg, and broken-ffmpeg/ffmpeg cannot be started: No such file or directory"},
        {"--video x.mp4", "PATH=failing-ffmpeg",
         "--video x.mp4 needs ffmpeg, and failing-ffmpeg/ffmpeg does not run (`ffmpeg -version` ended with exit "
         "status 1)"},
        {"--png plain", "", "--png plain is not a directory"},
        {"--png /sys", "", "--png /sys: no file can be made in it (Permission denied)"},
        {"--png missing/frames", "", "--png missing/frames cannot be made (No such file or directory)"},
        {"--digest /nonexistent/d.txt", "", "--digest /nonexistent/d.txt cannot be opened (No such file or directory)"},
        {"--digest folder.mkv", "", "--digest folder.mkv cannot be opened (Is a directory)"},
        {"--png frames --from 10 --to 5", "", "--from 10 is after --to 5 (see --help)"},
        {"--from 1750", "", "--from needs --png or --video (see --help)"},
        {"--digest d.txt --to 1750", "", "--to needs --png or --video (see --help)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(capture(c.arguments, c.environment), 2) << c.arguments;
        EXPECT_EQ(contents("err.txt"), std::string("vintrell-capture: ") + c.line + "\n") << c.arguments;
        EXPECT_EQ(contents("out.txt"), "") << c.arguments << ": the program did not run";
        EXPECT_FALSE(std::filesystem::exists("x.mp4")) << c.arguments;
    }
}

TEST_F(CaptureFailures, AnOutputThatFailsDuringTheRunSaysWhatWasLost) {
    // Reads ten frames, the warning's as the adapter makes them (720 x 400), and quits, as an
    // ffmpeg that crashed would. What the tool wrote into the 1 MiB pipe meanwhile counts as
    // written: up to as many frames more as it holds.
    write_ffmpeg("quitting-ffmpeg", "[ \"$1\" = -version ] && exit 0\n" + take_images(10) + "exit 1\n");
    const long long pipe_holds = (1 << 20) / smallest_image(720, 400);
    std::filesystem::create_directories("frames/frame-000003.png");  // the fourth frame's file cannot be made
    struct Case {
        const char* arguments;
        const char* environment;
        const char* line;  // what the tool says after the summary, after "vintrell-capture: "
        long long more;    // how many frames more than the line says it may have written
    };
    const Case cases[] = {
        {"--digest /dev/full", "", "the digest /dev/full failed after 0 frames: No space left on device", 0},
        {"--video v.mkv --scale 1", "PATH=quitting-ffmpeg:/usr/bin:/bin",
         "the video v.mkv failed after 10 frames: ffmpeg stopped taking frames, and ended with exit status 1",
         pipe_holds},
        {"--png frames", "",
         "the PNG files in frames failed after 3 frames: frames/frame-000003.png: cannot be written", 0},
        {"--png frames --from 100000000", "",
         "the PNG files in frames failed after 0 frames: --from 100000000 is past the run's last frame, ", 0},
        {"--video v.mp4 --answer n --answer-after 0 --hold-end 0", "",
         "the video v.mp4 failed after 0 frames: the run had no frames", 0},
    };
    const std::regex written("failed after (\\d+) frames");
    for (const Case& c : cases) {
        EXPECT_EQ(capture(std::string("--time 1000 ") + c.arguments, c.environment), 3) << c.arguments;
        const std::vector<std::string> said = lines_of(contents("err.txt"));
        ASSERT_EQ(said.size(), 2u) << c.arguments << ": " << contents("err.txt");
        EXPECT_NE(said[0].find(", exit status 0 (--time 1000)"), std::string::npos) << said[0];
        const std::string line = c.line;
        std::smatch least;
        std::smatch frames;
        ASSERT_TRUE(std::regex_search(line, least, written)) << line;
        ASSERT_TRUE(std::regex_search(said[1], frames, written)) << said[1];
        EXPECT_GE(std::stoll(frames[1]), std::stoll(least[1])) << said[1];
        EXPECT_LE(std::stoll(frames[1]), std::stoll(least[1]) + c.more) << said[1];
        const std::string as_least = std::regex_replace(said[1], written, least.str(),
                                                        std::regex_constants::format_first_only);
        EXPECT_EQ(as_least.rfind("vintrell-capture: " + line, 0), 0u) << said[1];
    }
    // The last frame named is the run's.
    ASSERT_EQ(capture("--time 1000 --png frames --from 100000000"), 3);
    const std::vector<std::string> said = lines_of(contents("err.txt"));
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1].substr(said[1].rfind(' ') + 1), std::to_string(summary_frames(said[0]) - 1)) << said[1];
}

TEST_F(CaptureFailures, ANameBeginningWithADashIsAFileForFfmpeg) {
    ASSERT_EQ(capture("--time 1000 --video -1.mkv --from 1750 --to 1752 --scale 1"), 0) << contents("err.txt");
    const std::string stream = probe("-1.mkv");
    EXPECT_NE(stream.find("codec_name=h264"), std::string::npos) << stream;
    EXPECT_NE(stream.find("nb_read_frames=3"), std::string::npos) << stream;
}

// Ctrl+C reaches the terminal's whole foreground process group: the tool ends the video's input
// at the next frame and ffmpeg, in a group of its own, finishes the file.
TEST_F(CaptureFailures, CtrlCDuringAVideoLeavesAPlayableFileAndTheSummary) {
    const pid_t tool = capture_run::start_capture({"--time", "1000", "--video", "show.mp4", "--digest", "d.txt"});
    ASSERT_GT(tool, 0);
    ASSERT_TRUE(capture_run::wait_for_size("show.mp4", 0, tool)) << contents("err.txt");
    kill(-tool, SIGINT);
    EXPECT_EQ(capture_run::end_of(tool), 130);
    const std::vector<std::string> said = lines_of(contents("err.txt"));
    ASSERT_EQ(said.size(), 1u) << contents("err.txt");
    EXPECT_NE(said[0].find(", exit status 130 (--time 1000)"), std::string::npos) << said[0];
    const long long frames = summary_frames(said[0]);
    EXPECT_GT(frames, 0);
    const std::string stream = probe("show.mp4");
    EXPECT_NE(stream.find("codec_name=h264"), std::string::npos) << stream;
    EXPECT_NE(stream.find("nb_read_frames=" + std::to_string(frames) + "\n"), std::string::npos)
        << stream << "every frame of the run is in the video";
    EXPECT_EQ(whole_digest_lines(contents("d.txt")), frames);
}

TEST_F(CaptureFailures, AKilledRunLeavesTheDigestInWholeLines) {
    // Takes two hundred frames (320 x 200), then holds the tool at its next one until it is
    // killed. The answer at once: the digest lines of frames before frame 0 would wait for it in
    // memory.
    write_ffmpeg("holding-ffmpeg", "[ \"$1\" = -version ] && exit 0\n" + take_images(200) +
                                       "echo $$ >held.part && mv held.part held\nexec sleep 600\n");
    setenv("PATH", "holding-ffmpeg:/usr/bin:/bin", 1);
    const pid_t tool = capture_run::start_capture({"--time", "1000", "--video", "v.mkv", "--scale", "1",
                                                   "--answer-after", "0", "--digest", "d.txt"});
    ASSERT_GT(tool, 0);
    const bool held = capture_run::wait_for_size("held", 0, tool);
    kill(tool, SIGKILL);
    EXPECT_EQ(capture_run::end_of(tool), 128 + SIGKILL);
    ASSERT_TRUE(held) << contents("err.txt");
    kill(std::stoi(contents("held")), SIGKILL);
    const long long lines = whole_digest_lines(contents("d.txt"));
    EXPECT_GT(lines, 0) << contents("d.txt").substr(0, 200);
    // The frame the tool was held at, and those its 1 MiB pipe to ffmpeg took in before it.
    const long long in_pipe = (1 << 20) / smallest_image(320, 200) + 1;
    EXPECT_LE(lines, 201 + in_pipe);
}

}  // namespace
