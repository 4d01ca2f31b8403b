// Ctrl+Z and fg: the program stops as any other does, but gives the terminal back as it found it
// first, and takes it again when it continues (terminal.h). The handlers only pass the signal on;
// a thread of its own does the work, as it may have to wait for a picture being written.
#pragma once

// Once, from signals_install(): SIGTSTP and SIGCONT are answered from here on.
void job_control_install();
