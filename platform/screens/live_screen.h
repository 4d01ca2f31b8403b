// The show's screen on this machine: a window when a display is there, else the terminal the
// program runs in. Frames are paced in real time by the adapter's own frame times.
#pragma once

// Call once, before the program starts: prepares the terminal, installs the adapter's frame
// sink and the keyboard pump, and arranges the clean-up for every way the program can end.
void live_screen_start();
