// Standard input, output and error that a caller closed (`vintrell >&-`) are opened on /dev/null,
// so that no file the program opens later takes one of their numbers and gets its text.
#pragma once

// First thing in main: each of descriptors 0-2 that is closed is opened on /dev/null.
void open_missing_standard_streams();
