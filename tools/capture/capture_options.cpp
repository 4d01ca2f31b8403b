#include "tools/capture/capture_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int largest_scale = 16;

bool parse_number(const char* text, uint64_t largest, uint64_t& value) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed > largest) {
        return false;
    }
    value = parsed;
    return true;
}

bool parse_key(const char* text, int& key) {
    if (std::strcmp(text, "enter") == 0) {
        key = 13;
    } else if (std::strcmp(text, "escape") == 0) {
        key = 27;
    } else if (std::strcmp(text, "space") == 0) {
        key = ' ';
    } else if (std::strlen(text) == 1) {
        key = static_cast<unsigned char>(text[0]);
    } else {
        return false;
    }
    return true;
}

bool given(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An option that would change nothing, or a range that holds no frame, is refused: the user
// meant something by it.
bool options_fit_together(const std::vector<std::string>& names, const CaptureOptions& options, std::string& error) {
    const bool pictures = !options.png_directory.empty() || !options.video_path.empty();
    for (const char* name : {"--from", "--to", "--scale"}) {
        if (given(names, name) && !pictures) {
            error = std::string(name) + " needs --png or --video";
            return false;
        }
    }
    if (given(names, "--every") && options.png_directory.empty()) {
        error = "--every needs --png: a video keeps every frame";
        return false;
    }
    if (options.from > options.to) {
        error = "--from " + std::to_string(options.from) + " is after --to " + std::to_string(options.to);
        return false;
    }
    return true;
}

}  // namespace

bool parse_capture_options(int argc, const char* const* argv, CaptureOptions& options, std::string& error) {
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        static const char* const with_value[] = {"--answer", "--time", "--key-at", "--exe", "--png", "--from",
                                                 "--to", "--every", "--scale", "--digest", "--video"};
        if (std::find_if(std::begin(with_value), std::end(with_value),
                         [&](const char* name) { return option == name; }) == std::end(with_value)) {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        names.push_back(option);
        uint64_t number = 0;
        bool good = true;
        if (option == "--answer") {
            good = parse_key(value, options.answer);
        } else if (option == "--time") {
            good = parse_number(value, UINT32_MAX, number);
            options.time_given = good;
            options.time = static_cast<uint32_t>(number);
        } else if (option == "--key-at") {
            good = parse_number(value, UINT64_MAX, number);
            options.key_frames.push_back(number);
        } else if (option == "--from") {
            good = parse_number(value, UINT64_MAX, options.from);
        } else if (option == "--to") {
            good = parse_number(value, UINT64_MAX, options.to);
        } else if (option == "--every") {
            good = parse_number(value, UINT64_MAX, options.every) && options.every > 0;
        } else if (option == "--scale") {
            good = parse_number(value, largest_scale, number) && number > 0;
            options.scale = static_cast<int>(number);
        } else {
            good = *value != '\0';
            std::string& path = option == "--exe" ? options.exe
                              : option == "--png" ? options.png_directory
                              : option == "--digest" ? options.digest_path
                                                     : options.video_path;
            path = value;
        }
        if (!good) {
            error = "bad value for " + option + ": '" + value + "'";
            return false;
        }
    }
    std::sort(options.key_frames.begin(), options.key_frames.end());
    return options_fit_together(names, options, error);
}

bool frame_in_range(const CaptureOptions& options, uint64_t index) {
    return index >= options.from && index <= options.to;
}

bool png_frame_chosen(const CaptureOptions& options, uint64_t index) {
    return frame_in_range(options, index) && (index - options.from) % options.every == 0;
}

const char* capture_help() {
    return "Usage: vintrell-capture [OPTION]...\n"
           "Runs the show headless on the adapter model, as fast as the machine allows, and records\n"
           "its frames. The program's console text goes to standard output; a summary line (frames,\n"
           "emulated seconds, wall seconds, the program's exit status) to standard error, and after\n"
           "it one line for each output that failed during the run.\n"
           "\n"
           "A frame is one pass of the adapter's beam over the screen in a graphics mode: 70.086 a\n"
           "second in the show's mode. Frame 0 is the first frame that begins after the first\n"
           "graphics mode set-up; the numbers go on through the whole run. A frame's time is the\n"
           "emulated time, in seconds since the program started, at which the beam began it.\n"
           "\n"
           "  --answer KEY     the key typed at the prompt: one character, or enter, escape, space\n"
           "                   (default y)\n"
           "  --time SECONDS   the calendar time the program reads at its start, in seconds since\n"
           "                   1970 (default: now); the same value repeats a run exactly\n"
           "  --key-at FRAME   a key (space) is pressed as that frame begins; may be repeated\n"
           "  --exe PATH       the program's own path, where it looks for its appended archive\n"
           "                   (default: vintrell beside this tool)\n"
           "  --png DIR        write frames as DIR/frame-NNNNNN.png (DIR is made if it is missing)\n"
           "  --from F         the first frame written as PNG or video (default 0)\n"
           "  --to F           the last frame written as PNG or video (default: the last)\n"
           "  --every N        write every Nth frame from F as PNG (default 1)\n"
           "  --scale N        enlarge, sharp and aspect-correct, N times the frame's width: 4 makes\n"
           "                   1280 x 960 of the 320 x 200 frame (default: PNG as the adapter makes\n"
           "                   them, 320 x 200; video 4)\n"
           "  --digest FILE    one line per frame: index, time (6 decimals), 64-bit pixel hash (hex)\n"
           "  --video FILE     the frames as a video through ffmpeg, every frame once at the\n"
           "                   adapter's exact frame rate; H.264 for .mp4, .mkv, .mov, else what\n"
           "                   ffmpeg chooses for the file name's extension\n"
           "  --help           this text\n"
           "\n"
           "Everything that can be checked before the run is: ffmpeg runs, the files and DIR can be\n"
           "written, the options fit together. Ctrl+C ends the run at the next frame with every\n"
           "output whole up to there (the video finished, so that it plays) and the summary line.\n"
           "\n"
           "Exit status: the program's own (0; 1 when its files are broken; 128 + N when signal N\n"
           "stopped it, whatever the outputs); 2 when the options or the outputs are refused before\n"
           "the run; 3 when an output failed during the run, or the run had no frame for --png or\n"
           "--video.\n";
}
