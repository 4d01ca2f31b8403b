// Recordings of the whole program: the warning and prompt in text mode before frame 0, the show,
// the closing line after it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture/capture_run.h"
#include "support/scratch_directory.h"

namespace {

using capture_run::capture;
using capture_run::contents;

struct DigestLine {
    long long number;
    double time;
    std::string hash;
};

std::vector<DigestLine> digest_of(const std::string& path) {
    std::vector<DigestLine> lines;
    std::istringstream text(contents(path));
    for (DigestLine line; text >> line.number >> line.time >> line.hash;) {
        lines.push_back(line);
    }
    return lines;
}

constexpr double text_frame_seconds = 900.0 * 449.0 / 28.322e6;  // text mode: 70.087 frames a second

// The same show answered two seconds later, its calendar started two seconds earlier so that the
// snow, which the calendar seeds, is the same: 140 text frames more before frame 0, and from
// frame 0 on the same frames, each later by the wait; after the show a second of the closing line.
TEST(WholeProgram, AnAnswerTwoSecondsLaterAddsTextFramesBeforeFrameZeroOnly) {
    ScratchDirectory scratch;
    ASSERT_EQ(capture("--time 1000 --digest now.txt"), 0) << contents("err.txt");
    ASSERT_EQ(capture("--time 998 --answer-after 2 --hold-end 1 --digest later.txt"), 0) << contents("err.txt");
    const std::vector<DigestLine> now = digest_of("now.txt");
    const std::vector<DigestLine> later = digest_of("later.txt");
    ASSERT_GT(now.size(), 10000u);
    EXPECT_EQ(now.front().number, 0) << "answered at once, the run has no text frames";
    EXPECT_EQ(now.back().number, static_cast<long long>(now.size()) - 1);

    // -1 is the frame that the answer's mode set-up cut off.
    const size_t before = 140;
    ASSERT_GT(later.size(), before + now.size());
    for (size_t k = 0; k < before; ++k) {
        ASSERT_EQ(later[k].number, -141 + static_cast<long long>(k));
        ASSERT_NEAR(later[k].time, static_cast<double>(k + 1) * text_frame_seconds, 1e-6) << later[k].number;
    }
    const double wait = later[before].time - now.front().time;
    EXPECT_GE(wait, 2.0);
    EXPECT_LT(wait, 2.0 + text_frame_seconds);
    for (size_t k = 0; k < now.size(); ++k) {
        const DigestLine& moved = later[before + k];
        ASSERT_EQ(moved.number, now[k].number);
        ASSERT_EQ(moved.hash, now[k].hash) << "frame " << moved.number;
        ASSERT_NEAR(moved.time, now[k].time + wait, 2e-6) << "frame " << moved.number;
    }
    const size_t after = later.size() - before - now.size();
    EXPECT_NEAR(static_cast<double>(after), 1.0 / text_frame_seconds, 1.5);
    for (size_t k = before + now.size(); k < later.size(); ++k) {
        ASSERT_EQ(later[k].number, later[k - 1].number + 1);
        ASSERT_NEAR(later[k].time - later[k - 1].time, text_frame_seconds, 2e-6);
    }
    EXPECT_EQ(contents("err.txt").rfind("vintrell-capture: " + std::to_string(later.size()) + " frames, ", 0), 0u)
        << "the summary counts every frame recorded";
}

// ---- The video as a player shows it

constexpr int video_width = 1280;
constexpr int video_height = 960;

// One decoded frame of the video, the count-th of those it has, as 8-bit RGB.
std::vector<unsigned char> video_frame(const std::string& video, long long count) {
    const std::string command = "ffmpeg -v error -i file:" + video + " -vf 'select=eq(n\\," + std::to_string(count) +
                                ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<unsigned char> rgb(static_cast<size_t>(video_width) * video_height * 3);
    const size_t read = pipe ? std::fread(rgb.data(), 1, rgb.size(), pipe.get()) : 0;
    return read == rgb.size() ? rgb : std::vector<unsigned char>{};
}

long long frame_count(const std::string& video) {
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=nb_read_frames -of csv=p=0 file:" + video;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    long long count = -1;
    return pipe && std::fscanf(pipe.get(), "%lld", &count) == 1 ? count : -1;
}

// The text colour nearest to a pixel, 0-15; -1 for the dark pixels between the characters' strokes.
int text_colour(const unsigned char* pixel) {
    static const std::array<std::array<int, 3>, 16> colours = {{{0, 0, 0},        {0, 0, 170},     {0, 170, 0},
                                                                {0, 170, 170},    {170, 0, 0},     {170, 0, 170},
                                                                {170, 85, 0},     {170, 170, 170}, {85, 85, 85},
                                                                {85, 85, 255},    {85, 255, 85},   {85, 255, 255},
                                                                {255, 85, 85},    {255, 85, 255},  {255, 255, 85},
                                                                {255, 255, 255}}};
    if (std::max({pixel[0], pixel[1], pixel[2]}) < 128) return -1;
    int nearest = 0;
    int distance = 1 << 30;
    for (int colour = 0; colour < 16; ++colour) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += (pixel[c] - colours[colour][c]) * (pixel[c] - colours[colour][c]);
        if (d < distance) {
            distance = d;
            nearest = colour;
        }
    }
    return nearest;
}

// The colour most of the bright pixels have in the cells of a text row from first to last column,
// -1 where there are none: a text cell is 1280 / 80 wide and 960 / 25 high in the video.
int row_colour(const std::vector<unsigned char>& rgb, int row, int first, int last) {
    std::map<int, int> counts;
    for (int y = row * video_height / 25; y < (row + 1) * video_height / 25; ++y) {
        for (int x = first * video_width / 80; x < (last + 1) * video_width / 80; ++x) {
            const int colour = text_colour(&rgb[(static_cast<size_t>(y) * video_width + x) * 3]);
            if (colour >= 0) ++counts[colour];
        }
    }
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (most < 0 || count > counts[most]) most = colour;
    }
    return most;
}

constexpr int green = 2, light_green = 10, light_cyan = 11, light_red = 12;

// What the user sees first: the warning with its four colours, for the four seconds the video
// gives to read it; last, the closing line, held for three seconds.
TEST(WholeProgram, AVideoBeginsWithTheWarningAndEndsWithTheClosingLine) {
    ScratchDirectory scratch;
    ASSERT_EQ(capture("--time 1000 --digest d.txt"), 0) << contents("err.txt");
    const long long last = digest_of("d.txt").back().number;
    ASSERT_EQ(capture("--time 1000 --video start.mp4 --to 0"), 0) << contents("err.txt");
    ASSERT_EQ(capture("--time 1000 --video end.mp4 --from " + std::to_string(last)), 0) << contents("err.txt");

    const long long start_frames = frame_count("start.mp4");
    EXPECT_NEAR(static_cast<double>(start_frames), 4.0 / text_frame_seconds + 1, 1.5) << "four seconds and frame 0";
    const std::vector<unsigned char> warning = video_frame("start.mp4", 0);
    ASSERT_FALSE(warning.empty()) << "a 1280 x 960 first frame";
    const struct {
        int row;
        int first;
        int last;
        int colour;  // -1: nothing written
    } warning_cells[] = {{0, 0, 18, light_red}, {2, 0, 7, light_green}, {2, 9, 66, green}, {3, 0, 71, green},
                         {7, 0, 45, green},     {9, 0, 29, light_red},   {12, 0, 79, -1}};
    for (const auto& cells : warning_cells) {
        EXPECT_EQ(row_colour(warning, cells.row, cells.first, cells.last), cells.colour)
            << "row " << cells.row << ", columns " << cells.first << "-" << cells.last;
    }

    const long long end_frames = frame_count("end.mp4");
    EXPECT_NEAR(static_cast<double>(end_frames), 3.0 / text_frame_seconds + 1, 2.5) << "frame " << last
                                                                                    << " and three seconds";
    const std::vector<unsigned char> closing = video_frame("end.mp4", end_frames - 1);
    ASSERT_FALSE(closing.empty()) << "a 1280 x 960 last frame";
    const struct {
        int row;
        int first;
        int last;
        int colour;
    } closing_cells[] = {{0, 0, 18, light_cyan}, {0, 20, 27, light_green}, {0, 29, 39, light_cyan}, {1, 0, 79, -1}};
    for (const auto& cells : closing_cells) {
        EXPECT_EQ(row_colour(closing, cells.row, cells.first, cells.last), cells.colour)
            << "row " << cells.row << ", columns " << cells.first << "-" << cells.last;
    }
}

}  // namespace
