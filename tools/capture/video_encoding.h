// What ffmpeg is asked to make of the frames it reads: the video's size and rate, its scaling,
// encoder and colour tags.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct VideoFormat {
    int width = 0;           // of the video: every frame is scaled to it, whatever its own size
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

// ffmpeg's filters that make a frame of any size the video's: sharp, as the window and the PNG
// files enlarge, in BT.709 limited-range YUV 4:2:0.
std::string video_scale_filter(int width, int height);

// ffmpeg's arguments, after the program's name, for a video of that format at path from BMP
// images on its standard input. The path is only ever a file's name to ffmpeg, never an option
// ("-1.mkv") or a protocol ("a:b.mp4").
std::vector<std::string> ffmpeg_arguments(const std::string& path, const VideoFormat& format);
