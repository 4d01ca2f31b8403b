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

// Whether the file name has an extension, by which ffmpeg chooses the container: without one it
// writes nothing.
bool video_name_has_extension(const std::string& path);

// ffmpeg runs in a process group of its own: Ctrl+C on the terminal reaches only this program,
// which then ends the input, and ffmpeg finishes the file so that it plays. The path is only ever
// a file's name to ffmpeg, never an option ("-1.mkv") or a protocol ("a:b.mp4").
class VideoPipe {
public:
    ~VideoPipe() { finish(); }
    // Starts the ffmpeg at ffmpeg; false with a message in error when it cannot be started.
    bool start(const std::string& ffmpeg, const std::string& path, const VideoFormat& format, std::string& error);
    bool write(const uint32_t* pixels);  // one frame of 0x00RRGGBB words; false once ffmpeg stopped
    int finish();                        // ends the input, waits for ffmpeg: its exit status

private:
    int input_ = -1;
    int process_ = -1;
    size_t frame_bytes_ = 0;
};
