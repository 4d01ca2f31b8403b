// The show on this machine's screen, in real time: the live screen sink on the first screen of
// screen_list() that opens, and the keyboard fed from that screen and the terminal.
#pragma once

// Once, before the program runs (and after terminal_prepare()): installs the adapter's frame sink
// and the keyboard pump.
void live_screen_start();

// Once the program has ended: the screen closed, then in the terminal its closing notes and, when
// the program was stopped from outside, a line that says so.
void live_screen_finish();

inline constexpr char show_stopped_line[] = "\r\n\nVintrell was stopped.\r\n";
