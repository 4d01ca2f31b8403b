// The running process.
#pragma once

const char* process_executable_path();
[[noreturn]] void process_exit(int status);
