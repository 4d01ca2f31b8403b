// The run's progress on standard error when it is a terminal, as ffmpeg shows its own: one line,
// rewritten in place a few times a second, with the frames recorded, the emulated seconds of the
// run's expected length, the speed as a multiple of real time and the time left. Nothing when
// standard error is no terminal. The program's own text on the same terminal goes around it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/machine/console.h"

// The show's length from frame 0 to its last frame, as this version plays it, in emulated
// seconds (a test keeps it true); a key pressed in the snow scene shortens it.
constexpr double show_seconds = 264.3;

// The line's text: "5120 frames  73.1/~271 emulated s  9.8x real time  0:20 left" after wall
// seconds of a run expected to last expected emulated seconds; the frames and seconds only while
// there is no speed to tell yet.
std::string progress_text(uint64_t frames, double emulated, double expected, double wall);

// From now on, for a run expected to last that many emulated seconds.
void progress_start(double expected_seconds);
// After each frame recorded: frames so far, and the emulated seconds the run has reached.
void progress_frame(uint64_t frames, double emulated_seconds);
// Takes the line off the terminal, for what the run says at its end.
void progress_end();

// The terminal's console (terminal.h) with the line taken off before the program writes and a
// line of its own for it when the program's text stops mid-line.
extern const ConsoleDevice progress_console;
