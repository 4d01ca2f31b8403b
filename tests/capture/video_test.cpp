#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/machine/bios.h"
#include "platform/host/sharp_scale.h"
#include "tools/capture/capture_recorder.h"
#include "tools/capture/ffmpeg_program.h"
#include "tools/capture/video_pipe.h"
#include "platform/machine/vga_adapter.h"
#include "support/fresh_machine.h"
#include "support/saved_environment.h"
#include "support/scratch_directory.h"

namespace {

// What the command writes on its standard output, text or bytes.
std::string run(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 65536> buffer{};
    for (size_t read = 0; pipe && (read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) {
        output.append(buffer.data(), read);
    }
    return output;
}

TEST(VideoCodec, H264ForTheMp4LikeContainersElseFfmpegsChoice) {
    EXPECT_EQ(video_codec_for("show.mp4"), "libx264");
    EXPECT_EQ(video_codec_for("dir.mkv/show.mov"), "libx264");
    EXPECT_EQ(video_codec_for("show.webm"), "");
    EXPECT_EQ(video_codec_for("mp4"), "");
}

TEST(VideoName, NeedsTheExtensionThatNamesItsFormat) {
    const std::pair<const char*, bool> cases[] = {{"show.mp4", true}, {"-1.mkv", true}, {"dir/.webm", true},
                                                  {"-1", false},      {"show.", false}, {"dir.mkv/show", false}};
    for (const auto& [name, good] : cases) {
        EXPECT_EQ(video_name_has_extension(name), good) << name;
    }
}

using VideoFrameRate = FreshMachine;

TEST_F(VideoFrameRate, IsTheExactRateOfTheShowsGraphicsMode) {
    BiosRegisters registers;
    registers.ax = 0x0013;
    bios_video(registers);
    const uint64_t frame_ticks = vga_adapter.line_ticks() * static_cast<uint64_t>(vga_adapter.total_lines());
    const uint64_t common = std::gcd(VgaAdapter::ticks_per_second, frame_ticks);
    EXPECT_EQ(video_rate_numerator, VgaAdapter::ticks_per_second / common);
    EXPECT_EQ(video_rate_denominator, frame_ticks / common);
}

// The recorder reads the frame rate from the adapter; PATH, which finds ffmpeg, is put back after.
class Video : public FreshMachine {
protected:
    SavedEnvironment path{{"PATH"}};
};

TEST_F(Video, EveryFrameOnceAtTheAdaptersRate) {
    ASSERT_FALSE(find_in_path("ffmpeg").empty()) << "ffmpeg is one of the build's packages";
    ScratchDirectory scratch;
    BiosRegisters registers;
    registers.ax = 0x0013;
    bios_video(registers);
    CaptureOptions options;
    options.video_path = "show.mp4";
    options.scale = 1;
    CaptureRecorder recorder(options);
    std::string error;
    ASSERT_TRUE(recorder.start(error)) << error;
    std::vector<uint32_t> pixels(320 * 200, 0x204080);
    for (uint64_t index = 0; index < 9; ++index) {
        pixels[index * 1000] = 0xFFFFFF;
        Frame frame;
        frame.index = index;
        frame.time = index * 1796.0 / 125875.0;
        frame.width = 320;
        frame.height = 200;
        frame.scan_lines = 400;
        frame.pixels = pixels.data();
        recorder.frame(frame);
    }
    ASSERT_EQ(recorder.finish(), std::vector<std::string>{});
    const std::string probe = run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                  "stream=codec_name,width,height,r_frame_rate,nb_read_frames,display_aspect_ratio "
                                  "-of default=noprint_wrappers=1 show.mp4");
    EXPECT_NE(probe.find("codec_name=h264"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=320\nheight=240"), std::string::npos) << probe;
    EXPECT_NE(probe.find("display_aspect_ratio=4:3"), std::string::npos) << probe;
    EXPECT_NE(probe.find("r_frame_rate=125875/1796"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=9"), std::string::npos) << probe;
}

// A frame of blocks block_width x block_height pixels each: of the text screen's sixteen colours,
// or of more colours than a palette of 256 holds.
std::vector<uint32_t> colour_blocks(int width, int height, int block_width, int block_height, int shift,
                                    bool many_colours) {
    static const uint32_t colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int block = x / block_width + (width / block_width + 1) * (y / block_height) + shift;
            // 8 levels of each primary, 36 apart: a block of its own colour for each of 512 blocks.
            const auto level = [&](int bits) { return static_cast<uint32_t>(((block >> bits) & 7) * 36); };
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                many_colours ? level(0) << 16 | level(3) << 8 | level(6)
                             : colours[(x / block_width + 3 * (y / block_height) + shift) % 16];
        }
    }
    return pixels;
}

// The brightness of an 8-bit RGB colour, as BT.709 weighs it.
double brightness(int red, int green, int blue) { return 0.2126 * red + 0.7152 * green + 0.0722 * blue; }

// The peak signal-to-noise ratio of the brightness of RGB bytes against that of 0x00RRGGBB pixels,
// in decibels: the colour samples, of which 4:2:0 keeps a quarter, left out.
double brightness_psnr(const unsigned char* rgb, const std::vector<uint32_t>& pixels) {
    double squares = 0.0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const double difference =
            brightness(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]) -
            brightness(static_cast<int>(pixels[i] >> 16) & 0xFF, static_cast<int>(pixels[i] >> 8) & 0xFF,
                       static_cast<int>(pixels[i]) & 0xFF);
        squares += difference * difference;
    }
    return 10.0 * std::log10(255.0 * 255.0 / (squares / static_cast<double>(pixels.size())));
}

// Text frames (720 x 400) and graphics frames (320 x 200) come to ffmpeg at their own sizes, in
// either order, and as 8-bit images or, with more than 256 colours, 32-bit ones; each comes out at
// the video's size, as sharp as the PNG files enlarge it, and in the colours the stream's tags say:
// BT.709, limited range, the colour samples centred.
TEST_F(Video, EitherSizeComesSharpInTheColoursItsTagsSay) {
    ScratchDirectory scratch;
    CaptureOptions options;
    options.video_path = "both.mp4";
    options.scale = 2;
    CaptureRecorder recorder(options);
    std::string error;
    ASSERT_TRUE(recorder.start(error)) << error;
    // Blocks 35.6 x 24 of the video's pixels (text) and 32 x 26.4 (graphics): edges that fall
    // between its pixels are smoothed.
    struct Blocks {
        int width;
        int height;
        int block_width;
        int block_height;
    };
    const Blocks text = {720, 400, 40, 20};
    const Blocks graphics = {320, 200, 16, 11};
    const bool texts[] = {true, true, false, false, false, true, false, false};
    const bool many_colours[] = {false, false, false, false, false, false, true, false};
    std::vector<std::vector<uint32_t>> expected;
    for (uint64_t k = 0; k < std::size(texts); ++k) {
        const Blocks& blocks = texts[k] ? text : graphics;
        const std::vector<uint32_t> pixels = colour_blocks(blocks.width, blocks.height, blocks.block_width,
                                                           blocks.block_height, static_cast<int>(k), many_colours[k]);
        Frame frame;
        frame.text = texts[k];
        frame.index = texts[k] ? 0 : k - 2;
        frame.sequence = k;
        frame.width = blocks.width;
        frame.height = blocks.height;
        frame.scan_lines = 400;
        frame.pixels = pixels.data();
        recorder.frame(frame);
        expected.emplace_back();
        sharp_scale(pixels.data(), frame.width, frame.height, 640, 480, expected.back());
    }
    ASSERT_EQ(recorder.finish(), std::vector<std::string>{});
    const std::string probe = run("ffprobe -v error -count_frames -show_streams file:both.mp4");
    for (const char* line : {"width=640\n", "height=480\n", "pix_fmt=yuv420p\n", "color_range=tv\n",
                             "color_space=bt709\n", "color_transfer=bt709\n", "color_primaries=bt709\n",
                             "chroma_location=center\n", "nb_read_frames=8\n"}) {
        EXPECT_NE(probe.find(line), std::string::npos) << line << probe;
    }
    // Decoded as the tags say, as a careful player does.
    const std::string decoded =
        run("ffmpeg -v error -i file:both.mp4 -vf scale=in_color_matrix=bt709:in_range=tv:"
            "flags=accurate_rnd+full_chroma_int,format=rgb24 -f rawvideo -");
    const size_t frame_bytes = 640 * 480 * 3;
    ASSERT_EQ(decoded.size(), std::size(texts) * frame_bytes);
    for (size_t k = 0; k < std::size(texts); ++k) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(decoded.data() + k * frame_bytes);
        const Blocks& blocks = texts[k] ? text : graphics;
        int worst = 0;  // in the middle of each block, where the colour is the block's own
        for (int y = blocks.block_height / 2; y < blocks.height; y += blocks.block_height) {
            for (int x = blocks.block_width / 2; x < blocks.width; x += blocks.block_width) {
                const size_t at = static_cast<size_t>(y * 480 / blocks.height) * 640 +
                                  static_cast<size_t>(x * 640 / blocks.width);
                for (int channel = 0; channel < 3; ++channel) {
                    const int want = static_cast<int>(expected[k][at] >> (16 - 8 * channel)) & 0xFF;
                    worst = std::max(worst, std::abs(rgb[3 * at + static_cast<size_t>(channel)] - want));
                }
            }
        }
        EXPECT_LE(worst, 5) << "frame " << k;  // 26 for BT.601's colours
        // Nearest neighbour alone, or smoothing all the way, come to 36 dB at best.
        EXPECT_GT(brightness_psnr(rgb, expected[k]), 40.0) << "frame " << k;
    }
}

TEST_F(Video, AMissingFfmpegIsSaidPlainly) {
    setenv("PATH", "/nonexistent", 1);
    std::string error;
    EXPECT_EQ(runnable_ffmpeg(error), "");
    EXPECT_NE(error.find("ffmpeg, which is not on PATH"), std::string::npos) << error;
}

}  // namespace
