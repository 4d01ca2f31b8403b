// A video file written by ffmpeg, which reads the adapter's frames from a pipe at their own size
// and scales them itself (video_encoding.h).
#pragma once
#include <cstdint>
#include <string>

#include "tools/capture/video_encoding.h"

// ffmpeg runs in a process group of its own: Ctrl+C on the terminal reaches only this program,
// which then ends the input, and ffmpeg finishes the file so that it plays.
class VideoPipe {
public:
    ~VideoPipe() { finish(); }
    // Starts the ffmpeg at ffmpeg; false with a message in error when it cannot be started.
    bool start(const std::string& ffmpeg, const std::string& path, const VideoFormat& format, std::string& error);
    // One frame of width x height 0x00RRGGBB words, at its own size; false once ffmpeg stopped.
    bool write(const uint32_t* pixels, int width, int height);
    int finish();  // ends the input, waits for ffmpeg: its exit status

private:
    bool write_bytes(const void* data, size_t size);

    int input_ = -1;
    int process_ = -1;
};
