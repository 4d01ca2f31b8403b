#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/machine/bios.h"
#include "tools/capture/capture_recorder.h"
#include "tools/capture/ffmpeg_program.h"
#include "tools/capture/video_pipe.h"
#include "platform/machine/vga_adapter.h"
#include "support/fresh_machine.h"
#include "support/saved_environment.h"
#include "support/scratch_directory.h"

namespace {

std::string run(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 256> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        output += buffer.data();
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

TEST_F(Video, AMissingFfmpegIsSaidPlainly) {
    setenv("PATH", "/nonexistent", 1);
    std::string error;
    EXPECT_EQ(runnable_ffmpeg(error), "");
    EXPECT_NE(error.find("ffmpeg, which is not on PATH"), std::string::npos) << error;
}

}  // namespace
