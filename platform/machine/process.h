// The running process, as the operating system keeps it: its own path and its end.
#pragma once

// The path of the running executable, as the program's first command-line word holds it.
const char* process_executable_path();
void process_set_executable_path(const char* path);

// The end of the program, carrying its exit status up to the host that runs it.
struct ProcessExit {
    int status;
};

// Ends the program at once with the status: the show's code is left by throwing ProcessExit, which
// only the host's run_program() catches, so every end is closed down at one place.
[[noreturn]] void process_exit(int status);
