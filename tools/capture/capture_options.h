// The options of the capture tool, which runs the show headless and records its frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Frame numbers: 0 is the first graphics frame after the first graphics mode set-up, the frames
// before it count back from it (-1, -2, ...), the ones after it on from it.
constexpr int64_t first_frame = INT64_MIN;  // --from not given: from the run's first frame
constexpr int64_t last_frame = INT64_MAX;   // --to not given: to its last

// A video asked for gets time to read the warning before the answer and to see the closing line.
constexpr double video_answer_after = 4.0;
constexpr double video_hold_end = 3.0;

struct CaptureOptions {
    int answer = 'y';                 // the key typed at the prompt
    double answer_after = 0.0;        // emulated seconds from the prompt to the answer
    double hold_end = 0.0;            // emulated seconds the machine runs on after the program ends
    bool time_given = false;
    uint32_t time = 0;                // the calendar time the program reads at its start
    std::vector<uint64_t> key_frames; // a key arrives as each of these frames begins, ascending
    std::string exe;                  // the program's own path; empty: vintrell beside the tool
    std::string png_directory;        // empty: no PNG files
    int64_t from = first_frame;       // the frames of the PNG files and the video
    int64_t to = last_frame;
    uint64_t every = 1;               // of the PNG files, counted from --from, else from frame 0
    int scale = 0;                    // 0: not given (PNG native, video 4)
    std::string digest_path;
    std::string video_path;
    bool help = false;
};

// False with a message in error for an unknown option, a missing or malformed value, options
// that need another one (--from, --to and --scale need --png or --video, --every needs --png),
// --from after --to, or a video with --from or --to before frame 0 (its frames are written as
// they come, before their numbers are known). Without --answer-after and --hold-end, a video
// gets video_answer_after and video_hold_end, other recordings 0.
bool parse_capture_options(int argc, const char* const* argv, CaptureOptions& options, std::string& error);

// Whether frame number is one of those chosen by --from and --to (the video's frames).
bool frame_in_range(const CaptureOptions& options, int64_t number);
// Whether it is one of those chosen by --from, --to and --every (the PNG files' frames).
bool png_frame_chosen(const CaptureOptions& options, int64_t number);

// The text of --help.
const char* capture_help();
