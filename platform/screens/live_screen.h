// The program on this machine's screen, in real time: the live screen sink on the first screen of
// screen_list() that opens, and the keyboard fed from that screen and the terminal.
#pragma once

// Once, before the program runs (and after terminal_prepare()): opens the window where one can be
// had, so that it shows the whole program, and installs the adapter's frame sink and the keyboard
// pump.
void live_screen_start();

// Once the program has ended. Where no terminal shows its last lines (standard output is none)
// and it was not stopped, the window first keeps its final screen in view, the machine running on,
// until a key is pressed in it (or in the terminal the keys come from) or it is closed; the
// program's status stands whichever ends it. Then the screen closed, and in the terminal its
// closing notes and, when the program was stopped from outside, a line that says so.
void live_screen_finish();

inline constexpr char show_stopped_line[] = "\r\n\nVintrell was stopped.\r\n";
