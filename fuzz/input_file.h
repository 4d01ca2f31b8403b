// The fuzzer's input as a file that the archive reader can open by its path: one memory file,
// rewritten for each run, named through /proc/self/fd.
#pragma once
#include <cstddef>
#include <cstdint>

const char* fuzz_input_file(const uint8_t* data, size_t size);  // the file's path
