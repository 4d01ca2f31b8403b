// Runs the program on this thread: the one place where every end of it arrives.
#pragma once

// Calls program and returns its exit status however it ends: by returning, by process_exit()
// (the show's own fatal failures), or by a stop request acted on at one of its waits.
int run_program(int (*program)());
