#include "tools/capture/video_encoding.h"

namespace {

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string video_codec_for(const std::string& path) {
    for (const char* extension : {".mp4", ".m4v", ".mkv", ".mov"}) {
        if (ends_with(path, extension)) {
            return "libx264";
        }
    }
    return "";
}

bool video_name_has_extension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && dot >= name && dot + 1 < path.size();
}

// The frames come at their own size (text 720 x 400, graphics 320 x 200: no smaller common size
// reaches both by whole multiples) and ffmpeg sets the filters up again at each change of size.
// Each step is one direction, so that the costly work is done at the frame's own width: its rows
// enlarged, nearest neighbour, to the smallest whole multiple that reaches the height, turned into
// YUV, and smoothed (area) down to the height, the colour planes to half of it; then the width the
// same way, exact for graphics frames (320 x 4 = 1280) and smoothed where the multiple is too wide
// (text: 720 x 2 = 1440). As the window and the PNG files enlarge, at less than half the cost of
// enlarging both ways at once and smoothing at full size; each colour sample of 4:2:0 is the mean
// of the two rows it covers and, across, of two pixels of the same colour in a graphics frame.
// (Turning the picture on its side, so that the widening becomes a repeating of rows, takes fewer
// instructions but more time: the turns go through memory across.)
// The palette of an 8-bit frame is first turned into the 32-bit pixels it stands for, which the
// scaler converts to BT.709 as asked (its own conversion of a palette is always BT.601's).
std::string video_scale_filter(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "format=bgr0,"
           "scale=w=iw:h=ih*ceil(" + h + "/ih):flags=neighbor:out_color_matrix=bt709:out_range=tv,format=yuv444p," +
           "scale=w=iw:h=" + h + ":flags=area,format=yuv440p," +
           "scale=w=iw*ceil(" + w + "/iw):h=" + h + ":flags=neighbor,format=yuv420p," +
           "scale=" + w + ":" + h + ":flags=area";
}

std::vector<std::string> ffmpeg_arguments(const std::string& path, const VideoFormat& format) {
    const std::string rate = std::to_string(format.rate_numerator) + "/" + std::to_string(format.rate_denominator);
    const std::string aspect = std::to_string(format.aspect_width) + ":" + std::to_string(format.aspect_height);
    std::vector<std::string> arguments = {"-hide_banner", "-nostats", "-loglevel", "error", "-nostdin", "-y",
                                          "-f", "bmp_pipe", "-framerate", rate, "-i", "-",
                                          "-vf", video_scale_filter(format.width, format.height)};
    if (!video_codec_for(path).empty()) {
        // Flat areas and sharp edges, as in animation: ultrafast, which also leaves out the
        // deblocking that would soften the pixels' edges, with the tune for animation. At CRF 16
        // each frame is as close to its PNG file as with veryfast (PSNR), in half the encoding
        // time, at 2.6 times the size. Every frame kept as it is; 4:2:0, which every player takes.
        for (const char* argument : {"-c:v", "libx264", "-preset", "ultrafast", "-tune", "animation", "-crf", "16",
                                     "-pix_fmt", "yuv420p", "-movflags", "+faststart"}) {
            arguments.emplace_back(argument);
        }
    }
    // Said in the stream, so that players turn the samples back into the palette's colours.
    for (const char* argument : {"-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709",
                                 "-color_range", "tv", "-chroma_sample_location", "center", "-aspect"}) {
        arguments.emplace_back(argument);
    }
    arguments.push_back(aspect);
    arguments.emplace_back("-fps_mode");
    arguments.emplace_back("passthrough");
    arguments.push_back("file:" + path);
    return arguments;
}
