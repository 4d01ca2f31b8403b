/*
 * Turns the command line into a CaptureOptions and tells which frame numbers those options choose.
 * parse_capture_options reads the arguments once from left to right, checks each value as it
 * comes, and notes the name of each option that takes one. After the loop the key frames are
 * sorted, a video gets its own waiting times, and options_fit_together looks at the combination.
 * png_frame_chosen relies on this parsing, as it divides by every. A refusal leaves a message in
 * error and options partly filled.
 */
#include "tools/capture/capture_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/option_values.h"

namespace {

constexpr int largest_scale = 16;
constexpr double longest_wait = 3600.0;  // seconds; an hour of frames is already minutes of work

// A frame number, negative for the frames before frame 0.
bool parse_frame(const char* text, int64_t& value) {
    // strtoll would also take leading blanks and a plus sign, so the first character after an
    // optional minus must be a digit: "-12" passes, " 5", "+5" and "-" do not. A null text is
    // refused too.
    const char* digits = text != nullptr && *text == '-' ? text + 1 : text;
    if (digits == nullptr || *digits < '0' || *digits > '9') {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a fault. The test of *end refuses digits followed by anything else, such as "12a".
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0') {
        return false;
    }
    value = parsed;
    return true;
}

// Seconds as digits with a decimal point if need be ("4", "0.5"), up to largest.
bool parse_seconds(const char* text, double largest, double& value) {
    // The shape is measured before strtod sees the text, because strtod also takes signs,
    // exponents and "inf". For "0.5" whole is 1, fraction is 1 and length is 3, the end of the
    // text. "4." fails for want of a fraction, ".5" for want of a whole part.
    const size_t whole = std::strspn(text, "0123456789");
    const size_t fraction = text[whole] == '.' ? std::strspn(text + whole + 1, "0123456789") : 0;
    const size_t length = whole + (text[whole] == '.' ? 1 + fraction : 0);
    if (whole == 0 || text[length] != '\0' || (text[whole] == '.' && fraction == 0)) {
        return false;
    }
    value = std::strtod(text, nullptr);
    // The limit itself is allowed: a wait may be 3600 but not 3600.5. A number refused here has
    // already been stored in value.
    return value <= largest;
}

// Tells an option typed with its default value from one left out, which the parsed options cannot:
// --every 1 gives every the value it had anyway.
bool given(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An option that would change nothing, or a range that holds no frame, is refused: the user
// meant something by it.
bool options_fit_together(const std::vector<std::string>& names, const CaptureOptions& options, std::string& error) {
    // --digest alone does not count here, since its lines are written whatever range or scale is
    // chosen.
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
    // An end left out holds the smallest or largest int64_t, so it passes this test whatever the
    // other one is. Equal ends are allowed and choose one frame.
    if (options.from > options.to) {
        error = "--from " + std::to_string(options.from) + " is after --to " + std::to_string(options.to);
        return false;
    }
    // The video takes each frame as it comes, and a frame before frame 0 gets its number only
    // when frame 0 comes: whether it is in the range must not depend on that number.
    if (!options.video_path.empty()) {
        const std::pair<const char*, int64_t> ends[] = {{"--from", options.from}, {"--to", options.to}};
        for (const auto& [name, frame] : ends) {
            // --from left out holds first_frame, which is negative and must pass; --to left out is
            // INT64_MAX and needs no such exception.
            if (frame < 0 && frame != first_frame) {
                error = std::string(name) + " " + std::to_string(frame) +
                        ": a video's frames before frame 0 cannot be chosen by number (without --from it begins "
                        "with the first)";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Writes straight into options, so the caller passes one that still has its defaults. An option
// given twice keeps its last value, except --key-at, which gathers them.
bool parse_capture_options(int argc, const char* const* argv, CaptureOptions& options, std::string& error) {
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            // Help does not end the parsing, so a bad option after it is still refused.
            options.help = true;
            continue;
        }
        // A name added here needs a branch of its own below; without one it would reach the final
        // else and set video_path.
        static const char* const with_value[] = {"--answer", "--answer-after", "--hold-end", "--time", "--key-at",
                                                 "--exe", "--png", "--from", "--to", "--every", "--scale",
                                                 "--digest", "--video"};
        if (std::find_if(std::begin(with_value), std::end(with_value),
                         [&](const char* name) { return option == name; }) == std::end(with_value)) {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: --png --from makes "--from" the
        // directory.
        const char* value = argv[++i];
        names.push_back(option);
        uint64_t number = 0;
        bool good = true;
        if (option == "--answer") {
            good = parse_key_name(value, options.answer);
        } else if (option == "--answer-after") {
            good = parse_seconds(value, longest_wait, options.answer_after);
        } else if (option == "--hold-end") {
            good = parse_seconds(value, longest_wait, options.hold_end);
        } else if (option == "--time") {
            good = parse_whole_number(value, UINT32_MAX, number);
            options.time_given = good;
            options.time = static_cast<uint32_t>(number);
        } else if (option == "--key-at") {
            good = parse_whole_number(value, UINT64_MAX, number);
            options.key_frames.push_back(number);
        } else if (option == "--from") {
            good = parse_frame(value, options.from);
        } else if (option == "--to") {
            good = parse_frame(value, options.to);
        } else if (option == "--every") {
            // Zero is refused because png_frame_chosen takes a remainder by every.
            good = parse_whole_number(value, UINT64_MAX, options.every) && options.every > 0;
        } else if (option == "--scale") {
            // Zero stands for a scale not given, so it cannot be asked for.
            good = parse_whole_number(value, largest_scale, number) && number > 0;
            options.scale = static_cast<int>(number);
        } else {
            // An empty path stands for an option not given, so an empty value is refused instead
            // of quietly counting as none.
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
    // CaptureRecorder walks this list with one index that only moves forward, so it must ascend. A
    // frame named twice stays twice and gets two keys.
    std::sort(options.key_frames.begin(), options.key_frames.end());
    if (!options.video_path.empty()) {
        // Asks for the name, not the value, so that --answer-after 0 with --video stays 0 instead
        // of becoming 4.
        options.answer_after = given(names, "--answer-after") ? options.answer_after : video_answer_after;
        options.hold_end = given(names, "--hold-end") ? options.hold_end : video_hold_end;
    }
    return options_fit_together(names, options, error);
}

bool frame_in_range(const CaptureOptions& options, int64_t number) {
    return number >= options.from && number <= options.to;
}

bool png_frame_chosen(const CaptureOptions& options, int64_t number) {
    // The distance in unsigned arithmetic, which holds any distance between two frame numbers.
    const int64_t origin = options.from == first_frame ? 0 : options.from;
    // The smaller number is taken from the larger, and unsigned wrap-around gives the true
    // distance across zero: 3 and -2 give 5. With --from 10 and --every 3 the frames are 10, 13,
    // 16 and so on. Without --from, --every 5 chooses -5, 0 and 5 alike; numbers below the origin
    // matter only in that case, as the range shuts them out otherwise.
    const uint64_t distance = number >= origin ? static_cast<uint64_t>(number) - static_cast<uint64_t>(origin)
                                               : static_cast<uint64_t>(origin) - static_cast<uint64_t>(number);
    return frame_in_range(options, number) && distance % options.every == 0;
}

// The defaults in this text are written out by hand: 4 and 3 seconds for a video repeat
// video_answer_after and video_hold_end, and its scale of 4 repeats default_video_scale in the
// recorder. A change of one needs the other. The result is a string literal, so the caller must
// not free it.
const char* capture_help() {
    return "Usage: vintrell-capture [OPTION]...\n"
           "Runs the show headless on the adapter model, as fast as the machine allows, and records\n"
           "its frames. The program's console text goes to standard output; a summary line (the\n"
           "frames recorded, of text and graphics modes alike, emulated seconds, wall seconds, the\n"
           "program's exit status) to standard error, and after it one line for each output that\n"
           "failed during the run.\n"
           "\n"
           "A frame is one pass of the adapter's beam over the screen: 70.086 a second in the show's\n"
           "mode, 70.087 in text mode. Frame 0 is the first frame that begins after the first\n"
           "graphics mode set-up; the numbers go on through the whole run. The text-mode frames\n"
           "before it (the warning and the prompt) count back from it by the frames the beam began:\n"
           "-1, which the mode set-up cuts off, is never recorded. Those after the show (the\n"
           "closing line) count on from the last graphics frame. A run that never reaches frame 0\n"
           "(the prompt declined) ends at frame -1. A frame's time is the emulated time, in seconds\n"
           "since the program started, at which the beam began it. Every recording has the\n"
           "text-mode frames; with the defaults of a digest or PNGs (the answer at once, no hold at\n"
           "the end) a run that plays the show has none: frame 0 to the show's last frame only.\n"
           "\n"
           "  --answer KEY     the key typed at the prompt: one character, or enter, escape, space\n"
           "                   (default y)\n"
           "  --answer-after SECONDS\n"
           "                   the answer is typed that long after the prompt appears, as the first\n"
           "                   frame then begins; the machine runs on meanwhile (default 0; with\n"
           "                   --video 4, time to read the warning). Every frame from frame 0 on\n"
           "                   comes that much later, and the snow, which the calendar seeds, may\n"
           "                   differ: --time lower by the same seconds gives the snow of\n"
           "                   --answer-after 0 again\n"
           "  --hold-end SECONDS\n"
           "                   the machine runs on that long after the program ends, so that the\n"
           "                   recording keeps its last screen, the closing line (default 0; with\n"
           "                   --video 3)\n"
           "  --time SECONDS   the calendar time the program reads at its start, in seconds since\n"
           "                   1970 (default: now); the same value repeats a run exactly\n"
           "  --key-at FRAME   a key (space) is pressed as that frame begins (0 or later); may be\n"
           "                   repeated\n"
           "  --exe PATH       the program's own path, where it looks for its appended archive\n"
           "                   (default: vintrell beside this tool)\n"
           "  --png DIR        write frames as DIR/frame-NNNNNN.png, those before frame 0 as\n"
           "                   DIR/frame--NNNNNN.png (DIR is made if it is missing)\n"
           "  --from F         the first frame written as PNG or video (default: the first; a video\n"
           "                   takes no F below 0)\n"
           "  --to F           the last frame written as PNG or video (default: the last)\n"
           "  --every N        write every Nth frame as PNG, counted from F, else from frame 0\n"
           "                   (default 1)\n"
           "  --scale N        enlarge, sharp and aspect-correct, to N times 320 x 240: 4 makes\n"
           "                   1280 x 960 of the 320 x 200 graphics frame and of the 720 x 400 text\n"
           "                   frame alike (default: PNG as the adapter makes them, 320 x 200 and\n"
           "                   720 x 400; video 4)\n"
           "  --digest FILE    one line per frame: number, time (6 decimals), 64-bit pixel hash (hex)\n"
           "  --video FILE     the frames as a video through ffmpeg, every frame once at the\n"
           "                   show's exact frame rate (125875/1796 a second); H.264 for .mp4,\n"
           "                   .mkv, .mov, else what ffmpeg chooses for the file name's extension.\n"
           "                   ffmpeg gets the frames as the adapter makes them and enlarges them\n"
           "                   as --scale does; the video is YUV 4:2:0, tagged BT.709 (primaries,\n"
           "                   transfer, matrix) in limited range, so players show the palette's\n"
           "                   colours\n"
           "  --help           this text\n"
           "\n"
           "The frames before frame 0 are held in memory (each different picture once) until frame 0\n"
           "comes and numbers them; then their digest lines and PNG files are written.\n"
           "Everything that can be checked before the run is: ffmpeg runs, the files and DIR can be\n"
           "written, the options fit together. Ctrl+C ends the run at the next frame with every\n"
           "output whole up to there (the video finished, so that it plays) and the summary line.\n"
           "When standard error is a terminal, one line on it, rewritten in place, tells the run's\n"
           "progress: frames recorded, emulated seconds of the run's expected length, speed as a\n"
           "multiple of real time, time left; the summary line takes its place at the end.\n"
           "\n"
           "Exit status: the program's own (0; 1 when its files are broken; 128 + N when signal N\n"
           "stopped it, whatever the outputs); 2 when the options or the outputs are refused before\n"
           "the run; 3 when an output failed during the run, or the run had no frame for --png or\n"
           "--video.\n";
}
