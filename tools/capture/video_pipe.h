// A video file written by ffmpeg, which reads raw frames from a pipe.
#pragma once
#include <cstdint>
#include <string>

struct VideoFormat {
    int width = 0;           // of the frames written
    int height = 0;
    uint64_t rate_numerator = 0;    // frames per second, exactly
    uint64_t rate_denominator = 1;
    int aspect_width = 4;    // the shape the player shows them in
    int aspect_height = 3;
};

// The encoder for a file name: H.264 in the MP4-like containers, else "" for ffmpeg's own choice.
std::string video_codec_for(const std::string& path);

class VideoPipe {
public:
    ~VideoPipe() { finish(); }
    // Starts ffmpeg; false with a message in error when it cannot be started.
    bool start(const std::string& path, const VideoFormat& format, std::string& error);
    bool write(const uint32_t* pixels);  // one frame of 0x00RRGGBB words; false once ffmpeg stopped
    int finish();                        // ends the input, waits for ffmpeg: its exit status

private:
    int input_ = -1;
    int process_ = -1;
    size_t frame_bytes_ = 0;
};

// The program's path when it is found in PATH, else an empty string.
std::string find_in_path(const std::string& program);
