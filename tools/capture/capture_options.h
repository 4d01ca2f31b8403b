// The options of the capture tool, which runs the show headless and records its frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CaptureOptions {
    int answer = 'y';                 // the key typed at the prompt
    bool time_given = false;
    uint32_t time = 0;                // the calendar time the program reads at its start
    std::vector<uint64_t> key_frames; // a key arrives as each of these frames begins, ascending
    std::string exe;                  // the program's own path; empty: vintrell beside the tool
    std::string png_directory;        // empty: no PNG files
    uint64_t from = 0;                // the frames of the PNG files and the video
    uint64_t to = UINT64_MAX;
    uint64_t every = 1;               // of the PNG files
    int scale = 0;                    // 0: not given (PNG native, video 4)
    std::string digest_path;
    std::string video_path;
    bool help = false;
};

// False with a message in error for an unknown option, a missing or malformed value, options
// that need another one (--from, --to and --scale need --png or --video, --every needs --png),
// or --from after --to.
bool parse_capture_options(int argc, const char* const* argv, CaptureOptions& options, std::string& error);

// Whether frame index is one of those chosen by --from and --to (the video's frames).
bool frame_in_range(const CaptureOptions& options, uint64_t index);
// Whether it is one of those chosen by --from, --to and --every (the PNG files' frames).
bool png_frame_chosen(const CaptureOptions& options, uint64_t index);

// The text of --help.
const char* capture_help();
