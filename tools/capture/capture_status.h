// The capture tool's exit status: the program's own (0, 1, or 128 + the signal that stopped it),
// or one of the tool's, which the program never uses.
#pragma once

constexpr int capture_refused_status = 2;  // the options or the outputs refused before the run
constexpr int capture_failed_status = 3;   // an output failed during the run: it is not whole

// A run that a signal stopped ends as the shell expects, whatever its outputs; otherwise a failed
// output outweighs the program's own status.
int capture_exit_status(int program_status, bool outputs_whole);
