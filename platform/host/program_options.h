// The options of vintrell itself: which screen it plays on, how the window starts, and the answer
// at the prompt given ahead. None given: the first screen that opens, the window at its usual
// size, the question asked.
#pragma once
#include <string>

// How the program is to be watched. The window's settings are refused with another screen.
struct ScreenOptions {
    // The one screen to play on ("window", "terminal", "unseen"); empty: the first of the list
    // that opens (screen_list.h).
    std::string only;
    bool fullscreen = false;  // the window starts fullscreen
    // The window's starting size in 320 x 240 steps; 0: the largest that sits comfortably on the
    // screen.
    int window_scale = 0;
    bool whole_multiples_only = false;  // the window's picture only at whole multiples of 320 x 240
};

constexpr int no_answer_given = -1;

struct ProgramOptions {
    bool help = false;
    bool version = false;
    int answer = no_answer_given;  // the key typed at the prompt before it is asked
    ScreenOptions screen;
};

// The first word is the program's path and is not read here. False with a message in error for
// an unknown option, an argument that is no option, a missing or malformed value, two different
// screens chosen, or a window's setting with another screen chosen.
bool parse_program_options(int argc, const char* const* argv, ProgramOptions& options, std::string& error);

// The text of --help.
const char* program_help();

// The exit status of options refused: the program's own statuses are 0, 1 and 128 + a signal.
constexpr int options_refused_status = 2;
