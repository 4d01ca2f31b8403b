// The program on this machine's screen, in real time: the live screen sink on the first screen of
// screen_list() that opens, and the keyboard fed from that screen and the terminal.
#pragma once
#include <string>

#include "platform/host/program_options.h"

// Once, before the program runs (and after terminal_prepare()): the screens as the options choose
// them; opens the window where one can be had, so that it shows the whole program, and installs
// the adapter's frame sink and the keyboard pump. False, with the reason as "NAME: REASON", when
// none of them can be had (the one screen chosen cannot open): then nothing is installed, and the
// program is not to run.
bool live_screen_start(const ScreenOptions& options, std::string& refusal);

// Once the program has ended (after a live_screen_start() that succeeded). Where no terminal
// shows its last lines (standard output is none) and it was not stopped, the window first keeps
// its final screen in view, the machine running on, until a key is pressed in it (or in the
// terminal the keys come from) or it is closed; the program's status stands whichever ends it.
// Then the screen closed, and on standard output, when the program was stopped from outside, a
// line that says so, and the screen's closing notes on lines of their own in the terminal's own
// colours.
void live_screen_finish();

inline constexpr char show_stopped_line[] = "\r\n\nVintrell was stopped.\r\n";
