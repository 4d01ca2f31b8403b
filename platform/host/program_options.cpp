/*
 * Reads the command line in one pass from left to right, filling a ProgramOptions as it goes and
 * stopping at the first word it refuses. Window settings are also noted by name in a list, and
 * only after the last word is that list held against the chosen screen, so `--scale 2 --unseen`
 * and `--unseen --scale 2` are refused alike. When parsing fails, fields set by earlier words keep
 * their values, so a caller must go by the returned bool before using options.
 */
#include "platform/host/program_options.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/option_values.h"

namespace {

// Far beyond any screen: the window takes the largest size the screen holds anyway.
constexpr uint64_t largest_window_scale = 64;

// Spelled without dashes, as stored in ScreenOptions::only. The parser adds or strips the "--",
// and options_fit_together compares with "window", so the spellings must stay in step.
constexpr const char* screen_names[] = {"window", "terminal", "unseen"};

bool is_screen_option(const std::string& option) {
    // The whole word must match: a shortened "--win" is no screen option.
    return std::any_of(std::begin(screen_names), std::end(screen_names),
                       [&](const char* name) { return option == std::string("--") + name; });
}

// A window's setting with another screen would change nothing: the user meant something by it.
bool options_fit_together(const std::vector<std::string>& window_settings, const ProgramOptions& options,
                          std::string& error) {
    // With no screen chosen the settings are accepted, since the first screen that opens may still
    // be the window.
    if (window_settings.empty() || options.screen.only.empty() || options.screen.only == "window") {
        return true;
    }
    // Only the first setting given is named: `--unseen --scale 2 --integer` yields "--scale is for
    // the window, not --unseen".
    error = window_settings.front() + " is for the window, not --" + options.screen.only;
    return false;
}

}  // namespace

bool parse_program_options(int argc, const char* const* argv, ProgramOptions& options, std::string& error) {
    std::vector<std::string> window_settings;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a bad word later in the line still makes the whole
            // command line fail.
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (is_screen_option(option)) {
            const std::string name = option.substr(2);
            // Repeating the same screen is harmless; only a different one is refused.
            if (!options.screen.only.empty() && options.screen.only != name) {
                error = option + " after --" + options.screen.only + ": the program plays on one screen";
                return false;
            }
            options.screen.only = name;
        } else if (option == "--fullscreen") {
            options.screen.fullscreen = true;
            window_settings.push_back(option);
        } else if (option == "--integer") {
            options.screen.whole_multiples_only = true;
            window_settings.push_back(option);
        } else if (option == "--scale" || option == "--answer") {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            // The next word is the value whatever it looks like, and the loop skips it. So
            // `--answer -` hands "-" to parse_key_name instead of failing as an unknown option.
            const char* value = argv[++i];
            bool good = false;
            if (option == "--answer") {
                good = parse_key_name(value, options.answer);
            } else {
                uint64_t scale = 0;
                // Zero is refused because window_scale 0 already means the default size.
                good = parse_whole_number(value, largest_window_scale, scale) && scale > 0;
                options.screen.window_scale = static_cast<int>(scale);
                window_settings.push_back(option);
            }
            if (!good) {
                error = "bad value for " + option + ": '" + value + "'";
                return false;
            }
        } else if (option.starts_with("-")) {
            // Values come only as a separate word, so `--scale=2` ends here too, as does a lone
            // "-".
            error = "unknown option " + option;
            return false;
        } else {
            // An empty argument also arrives here, which is why the message puts quotes around it.
            error = "unexpected argument '" + option + "'";
            return false;
        }
    }
    return options_fit_together(window_settings, options, error);
}

const char* program_help() {
    // The text repeats values kept elsewhere: the 64 of largest_window_scale, the 2 of
    // options_refused_status and the 128 of stop_status_base. Change them together.
    return "Usage: vintrell [OPTION]...\n"
           "A seasonal greeting demo for a DOS PC with VGA: a warning, a question, and a show of\n"
           "full-screen scenes in real time. At the prompt, y or Y starts the show; any other key\n"
           "says goodbye.\n"
           "\n"
           "Without an option the show plays on the first screen that opens: a window where a\n"
           "display is (DISPLAY, WAYLAND_DISPLAY), else the terminal, else none at all.\n"
           "  --window         only the window: the whole program in it, from the warning on\n"
           "  --terminal       only the terminal: the text as it is, the show's pictures drawn in\n"
           "                   characters (standard output must be a terminal)\n"
           "  --unseen         no screen: the show plays in real time, unseen; the text still\n"
           "                   comes on standard output\n"
           "\n"
           "The window:\n"
           "  --fullscreen     start fullscreen (Alt+Enter or F11 leaves it)\n"
           "  --scale N        start at N times 320 x 240 (2: 640 x 480); more than the screen\n"
           "                   holds gives the largest multiple it holds (default: the largest that\n"
           "                   sits comfortably on the screen; N from 1 to 64)\n"
           "  --integer        the picture only at whole multiples of 320 x 240, black bars around\n"
           "                   it for the rest of the window (default: as large as the window\n"
           "                   holds, sharp)\n"
           "\n"
           "  --answer KEY     the key typed at the prompt, ahead: the warning is still shown and\n"
           "                   the key echoed after the question. One character, or enter, escape,\n"
           "                   space\n"
           "  -h, --help       this text\n"
           "  --version        the program's name and version\n"
           "\n"
           "Keys in the window: Alt+Enter or F11 fullscreen on and off, F12 a screenshot.\n"
           "Ctrl+C, or closing the window, stops the show.\n"
           "\n"
           "Exit status: 0; 1 when the program's files are broken; 2 when the options are refused\n"
           "or the screen chosen cannot open; 128 + N when signal N stopped it (130 for Ctrl+C and\n"
           "the window's close).\n";
}
