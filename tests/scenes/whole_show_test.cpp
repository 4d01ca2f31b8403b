// The whole show, headless, through the capture tool: repeatable, and as long as its parts add up to.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "assets/font.h"

namespace {

const std::string build_dir = VINTRELL_BUILD_DIR;
constexpr double frame_rate = 25'175'000.0 / (800 * 449);  // the show mode: 70.086 Hz

struct ShowRun {
    int status = -1;
    std::vector<std::string> digest;  // one line a frame: index, time, hash
};

ShowRun capture(uint32_t time) {
    char directory[] = "/tmp/vintrell-show-XXXXXX";
    EXPECT_NE(mkdtemp(directory), nullptr);
    const std::string digest = std::string(directory) + "/digest.txt";
    const std::string command = build_dir + "/vintrell-capture --answer y --time " + std::to_string(time) +
                                " --exe " + build_dir + "/vintrell --digest " + digest +
                                " </dev/null >/dev/null 2>" + directory + "/summary.txt";
    ShowRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(digest);
    for (std::string line; std::getline(in, line);) {
        run.digest.push_back(line);
    }
    std::system(("rm -rf " + std::string(directory)).c_str());
    return run;
}

double frame_time(const std::string& line) {
    std::istringstream fields(line);
    uint64_t index = 0;
    double time = 0;
    fields >> index >> time;
    return time;
}

// Scroller steps for a text of `characters` characters in 32-pixel glyphs: eight a character,
// the first at n = 225 of the pass in which the rise ends, then four a pass; the pass in which the
// text ends finishes its steps with blank strips.
long scroller_steps(long characters) {
    const long glyph_steps = 8 * characters;
    const long after_first = (glyph_steps - 1) % 4;
    return glyph_steps + (4 - after_first) % 4;
}

// The show's archive is opened here only to count its scroll text, and closed whatever happens.
class WholeShow : public ::testing::Test {
protected:
    void TearDown() override { archive_close(); }
};

TEST_F(WholeShow, SameTimeSameFramesOtherTimeOtherSnow) {
    const ShowRun first = capture(86400 * 365);
    const ShowRun again = capture(86400 * 365);
    const ShowRun later = capture(86400 * 365 + 1);
    ASSERT_EQ(first.status, 0);
    ASSERT_GT(first.digest.size(), 1000u) << "the show did not play";
    EXPECT_TRUE(first.digest == again.digest);
    EXPECT_FALSE(first.digest == later.digest);
}

TEST_F(WholeShow, LastsAsLongAsItsPartsAddUpTo) {
    ASSERT_EQ(archive_open((build_dir + "/vintrell").c_str()), 0);
    load_scroll_text();
    const long characters = static_cast<long>(std::strlen(scroll_text));

    const double sleeps = 1 + 1 + 1 + 1 + 2 + 3 + 1;  // seconds, between and inside the scenes
    const long placement = 1;                         // the window at (160, 0) waits for a retrace
    const long waves = 101 + 100 + 101 + 100;
    const long tree = 1 + 101 + 401 + 1 + 38 + 1;     // window, tree fade-in, bounce, slide, hand-over
    const long snow = 1 + 159 * 2 + scroller_steps(characters) + 1;  // rise: two frames a raise step
    const long ending = 1 + 1 + 100 + 201;
    const long closing = 1;                           // the saved palette waits for a retrace
    const double expected = sleeps * frame_rate + placement + waves + tree + snow + ending + closing;

    const ShowRun run = capture(1'000'000);
    ASSERT_EQ(run.status, 0);
    ASSERT_GT(run.digest.size(), 1000u) << "the show did not play";
    const double frames = static_cast<double>(run.digest.size());
    EXPECT_NEAR(frames, expected, 5.0) << characters << " characters of scroll text";
    // Frame after frame at the mode's rate, through the sleeps as well: the emulated duration.
    const double duration = frame_time(run.digest.back()) - frame_time(run.digest.front());
    EXPECT_NEAR(duration, (frames - 1) / frame_rate, 1e-4);
}

}  // namespace
