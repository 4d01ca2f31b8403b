/*
 * Feeds CaptureRecorder frames made by hand and checks what it leaves behind: digest lines, PNG
 * files and keys in the keyboard buffer. Outside the key test, a recorder first goes through
 * start(), which may refuse its outputs; one that is accepted then gets its pictures through
 * frame() and ends with finish(), which returns the failures as a list, empty here. The written
 * files are read back after finish(), since text frames are held until their numbers are known.
 * The fixture carries the options and the picture buffer.
 */
#include "tools/capture/capture_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/machine/keyboard.h"
#include "platform/host/frame_digest.h"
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
        // White pixels add up, as the buffer is not cleared between frames: picture n has pixels 0
        // to n white, and a second call in the same test goes on from what the first left.
        // frame_begins() comes before frame() for each index, and types the keys due at it.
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

    // One frame of the given kind: a text frame of 720 x 400 in colour, a graphics frame of
    // 320 x 200 all black but for pixel index.
    void run_frame(CaptureRecorder& recorder, bool text, uint64_t index, uint64_t sequence, uint32_t colour,
                   bool unchanged = false) {
        // Text frames with the same index and colour are identical pictures. A graphics frame
        // ignores colour and differs by the place of its white pixel.
        std::vector<uint32_t> picture(text ? 720 * 400 : 320 * 200, text ? colour : 0);
        picture[index % picture.size()] = 0xFFFFFF;
        Frame frame;
        frame.index = index;
        frame.sequence = sequence;
        // Time runs by sequence, not index: the text frames before the show all have index 0 and
        // would otherwise share one time.
        frame.time = static_cast<double>(sequence) / 70.0;
        frame.width = text ? 720 : 320;
        frame.height = text ? 400 : 200;
        frame.scan_lines = 400;
        // picture is gone when this function returns, while the recorder holds text frames for
        // longer, so it has to copy what it keeps.
        frame.pixels = picture.data();
        frame.unchanged = unchanged;
        frame.text = text;
        recorder.frame(frame);
    }

    static std::vector<std::string> png_files(const std::string& directory) {
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            written.push_back(entry.path().filename().string());
        }
        // directory_iterator gives no fixed order. A dash sorts before the digits, so negative
        // frames come first, and among them -2 before -4.
        std::sort(written.begin(), written.end());
        return written;
    }

    // The number at the start of each digest line.
    static std::vector<long long> digest_numbers() {
        std::ifstream digest("digest.txt");
        std::vector<long long> numbers;
        for (std::string line; std::getline(digest, line);) {
            numbers.push_back(std::stoll(line));
        }
        return numbers;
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
    // The expected pictures are rebuilt here, but digest_line() and frame_hash() are the shared
    // functions: the test shows that the right number, time and pixels reach the digest, not that
    // the hash itself is right.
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
    // Frame 2 is listed twice and gives two spaces, frame 4 one; 100 is never reached. start() is
    // not called: frame_begins() alone types the keys.
    const std::pair<uint64_t, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 1}, {5, 0}};
    for (const auto& [index, keys] : cases) {
        recorder.frame_begins(index, index / 70.0);
        for (int key = 0; key < keys; ++key) {
            ASSERT_TRUE(keyboard_key_waiting()) << "frame " << index;
            EXPECT_EQ(keyboard_read_key(), ' ');
        }
        // The loop has taken out the keys due at this frame, so one still waiting came too early
        // or too often.
        EXPECT_FALSE(keyboard_key_waiting()) << "frame " << index;
    }
}

TEST_F(CaptureRecorderTest, PngFilesForTheChosenFramesNativeOrScaled) {
    options.png_directory = "frames";
    // Of frames 0 to 4, starting at 1 in steps of 2, frames 1 and 3 are chosen.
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

    // A scaled picture is 320 x 240 times the scale: 2 makes 640 x 480 of a 320 x 200 frame, so
    // the height grows by more than the width. The second run goes into the directory the first
    // made and replaces frame-000001.png.
    options.scale = 2;
    CaptureRecorder scaled(options);
    ASSERT_TRUE(scaled.start(error)) << error;
    run_frames(scaled, 2);
    EXPECT_EQ(scaled.finish(), std::vector<std::string>{});
    ASSERT_TRUE(png_size("frames/frame-000001.png", width, height));
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
}

// Text frames (sequences 0-3), one begun but dropped at the mode change (4), graphics frames 0-2
// (sequences 5-7), text frames after the show (8, 9): numbered by their sequences from the
// graphics frames around them.
TEST_F(CaptureRecorderTest, TextFramesAreNumberedBackFromFrameZeroAndOnFromTheLast) {
    options.png_directory = "frames";
    options.every = 2;
    CaptureRecorder recorder(options);
    std::string error;
    ASSERT_TRUE(recorder.start(error)) << error;
    const struct {
        bool text;
        uint64_t index;
        uint64_t sequence;
        uint32_t colour;
        bool unchanged;
    } frames[] = {{true, 0, 0, 0x0000AA, false}, {true, 0, 1, 0x0000AA, true},  {true, 0, 2, 0xAA0000, false},
                  {true, 0, 3, 0x0000AA, false}, {false, 0, 5, 0, false},       {false, 1, 6, 0, false},
                  {false, 2, 7, 0, false},       {true, 3, 8, 0x00AA00, false}, {true, 3, 9, 0x00AA00, true}};
    for (const auto& f : frames) {
        if (f.sequence == 5) {
            EXPECT_EQ(png_files("frames"), std::vector<std::string>{}) << "numbered only once frame 0 comes";
        }
        run_frame(recorder, f.text, f.index, f.sequence, f.colour, f.unchanged);
    }
    EXPECT_EQ(recorder.finish(), std::vector<std::string>{});
    EXPECT_EQ(recorder.frames(), 9u);
    // Frame 0 has sequence 5, so the text frames before it are numbered sequence - 5: 0 to 3
    // become -5 to -2, and the dropped sequence 4 leaves -1 out. After the show the count goes on
    // from frame 2 at sequence 7: 8 and 9 become 3 and 4.
    EXPECT_EQ(digest_numbers(), (std::vector<long long>{-5, -4, -3, -2, 0, 1, 2, 3, 4}));
    // The step of 2 counts from frame 0 both ways: -4, -2, 0, 2, 4. A negative number keeps its
    // sign after the name's own dash.
    EXPECT_EQ(png_files("frames"), (std::vector<std::string>{"frame--000002.png", "frame--000004.png",
                                                              "frame-000000.png", "frame-000002.png",
                                                              "frame-000004.png"}));
    // The held pictures are each frame's own: -5 and -2 show the same, -3 another.
    std::ifstream digest("digest.txt");
    std::vector<std::string> hashes;
    for (std::string number, time, hash; digest >> number >> time >> hash;) {
        hashes.push_back(hash);
    }
    ASSERT_EQ(hashes.size(), 9u);
    // hashes[1] is of the frame marked unchanged, which must repeat the picture before it.
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_NE(hashes[0], hashes[2]);
    EXPECT_EQ(hashes[0], hashes[3]);
}

TEST_F(CaptureRecorderTest, ARunThatNeverReachesFrameZeroEndsAtFrameMinusOne) {
    CaptureRecorder recorder(options);
    std::string error;
    ASSERT_TRUE(recorder.start(error)) << error;
    // No graphics frame comes, so the held frames are numbered back from the last one, which
    // becomes -1. With sequence 4 at -1, sequences 0, 1 and 2 are -5, -4 and -3, and the missing 3
    // leaves -2 out.
    for (uint64_t sequence : {0, 1, 2, 4}) {
        run_frame(recorder, true, 0, sequence, 0x0000AA);
    }
    EXPECT_EQ(recorder.finish(), std::vector<std::string>{});
    EXPECT_EQ(digest_numbers(), (std::vector<long long>{-5, -4, -3, -1}));
}

TEST_F(CaptureRecorderTest, ScaledTextFramesAreAsLargeAsGraphicsFrames) {
    options.png_directory = "frames";
    const struct {
        // Scale 0 keeps a frame's own size. Scale 4 brings both kinds to 1280 x 960, and at scale
        // 2 a text frame even gets narrower, from 720 to 640.
        bool text;
        int scale;
        uint32_t width;
        uint32_t height;
    } cases[] = {{true, 0, 720, 400}, {true, 2, 640, 480}, {true, 4, 1280, 960}, {false, 4, 1280, 960}};
    for (const auto& c : cases) {
        options.scale = c.scale;
        CaptureRecorder recorder(options);
        std::string error;
        ASSERT_TRUE(recorder.start(error)) << error;
        run_frame(recorder, c.text, 0, 0, 0x0000AA);
        EXPECT_EQ(recorder.finish(), std::vector<std::string>{});
        // A lone text frame is numbered -1, hence the two dashes. The three text cases write the
        // same file in turn, each with another size, so a file left from the case before would
        // show.
        const std::string file = c.text ? "frames/frame--000001.png" : "frames/frame-000000.png";
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_TRUE(png_size(file, width, height)) << file;
        EXPECT_EQ(width, c.width) << (c.text ? "text" : "graphics") << " at scale " << c.scale;
        EXPECT_EQ(height, c.height) << (c.text ? "text" : "graphics") << " at scale " << c.scale;
    }
}

TEST_F(CaptureRecorderTest, UnwritableFilesAreRefusedAtTheStart) {
    options.digest_path = "no-such-directory/digest.txt";
    CaptureRecorder recorder(options);
    std::string error;
    EXPECT_FALSE(recorder.start(error));
    EXPECT_NE(error.find("no-such-directory"), std::string::npos);
    std::ofstream("plain-file") << "x";
    // With the digest path cleared, the refusal can come from the PNG directory alone, whose name
    // belongs to a plain file.
    options.digest_path.clear();
    options.png_directory = "plain-file";
    CaptureRecorder into_file(options);
    EXPECT_FALSE(into_file.start(error));
}

}  // namespace
