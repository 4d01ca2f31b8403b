#include "tools/capture/capture_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/machine/keyboard.h"
#include "tools/capture/frame_digest.h"
#include "support/fresh_machine.h"
#include "support/png_size.h"
#include "support/scratch_directory.h"

namespace {

// FreshMachine empties the keyboard buffer that the recorder types its keys into.
class CaptureRecorderTest : public FreshMachine {
protected:
    void SetUp() override {
        FreshMachine::SetUp();
        pixels.assign(320 * 200, 0);
        options.digest_path = "digest.txt";
    }

    // Frames 0 to count - 1, each a little different, 1/70 s apart.
    void run_frames(CaptureRecorder& recorder, uint64_t count) {
        for (uint64_t index = 0; index < count; ++index) {
            recorder.frame_begins(index, index / 70.0);
            pixels[index] = 0xFFFFFF;
            Frame frame;
            frame.index = index;
            frame.time = index / 70.0;
            frame.width = 320;
            frame.height = 200;
            frame.scan_lines = 400;
            frame.pixels = pixels.data();
            recorder.frame(frame);
        }
    }

    ScratchDirectory scratch;
    std::vector<uint32_t> pixels;
    CaptureOptions options;
};

TEST_F(CaptureRecorderTest, DigestHasOneLinePerFrame) {
    CaptureRecorder recorder(options);
    std::string error;
    ASSERT_TRUE(recorder.start(error)) << error;
    run_frames(recorder, 3);
    EXPECT_EQ(recorder.finish(), std::vector<std::string>{});
    EXPECT_EQ(recorder.frames(), 3u);
    std::ifstream digest("digest.txt");
    std::stringstream text;
    text << digest.rdbuf();
    std::vector<uint32_t> expected(320 * 200, 0);
    std::string lines;
    for (uint64_t index = 0; index < 3; ++index) {
        expected[index] = 0xFFFFFF;
        lines += digest_line(index, index / 70.0, frame_hash(expected.data(), expected.size()));
    }
    EXPECT_EQ(text.str(), lines);
}

TEST_F(CaptureRecorderTest, KeysArriveAsTheirFramesBegin) {
    options.key_frames = {2, 2, 4, 100};
    CaptureRecorder recorder(options);
    const std::pair<uint64_t, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 1}, {5, 0}};
    for (const auto& [index, keys] : cases) {
        recorder.frame_begins(index, index / 70.0);
        for (int key = 0; key < keys; ++key) {
            ASSERT_TRUE(keyboard_key_waiting()) << "frame " << index;
            EXPECT_EQ(keyboard_read_key(), ' ');
        }
        EXPECT_FALSE(keyboard_key_waiting()) << "frame " << index;
    }
}

TEST_F(CaptureRecorderTest, PngFilesForTheChosenFramesNativeOrScaled) {
    options.png_directory = "frames";
    options.from = 1;
    options.every = 2;
    CaptureRecorder native(options);
    std::string error;
    ASSERT_TRUE(native.start(error)) << error;
    run_frames(native, 5);
    EXPECT_EQ(native.finish(), std::vector<std::string>{});
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator("frames")) {
        written.push_back(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"frame-000001.png", "frame-000003.png"}));
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(png_size("frames/frame-000003.png", width, height));
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 200u);

    options.scale = 2;
    CaptureRecorder scaled(options);
    ASSERT_TRUE(scaled.start(error)) << error;
    run_frames(scaled, 2);
    EXPECT_EQ(scaled.finish(), std::vector<std::string>{});
    ASSERT_TRUE(png_size("frames/frame-000001.png", width, height));
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
}

TEST_F(CaptureRecorderTest, UnwritableFilesAreRefusedAtTheStart) {
    options.digest_path = "no-such-directory/digest.txt";
    CaptureRecorder recorder(options);
    std::string error;
    EXPECT_FALSE(recorder.start(error));
    EXPECT_NE(error.find("no-such-directory"), std::string::npos);
    std::ofstream("plain-file") << "x";
    options.digest_path.clear();
    options.png_directory = "plain-file";
    CaptureRecorder into_file(options);
    EXPECT_FALSE(into_file.start(error));
}

}  // namespace
