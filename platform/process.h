// The running process.
#pragma once
#include <string>

// The path of the running executable, as the program's first command-line word holds it.
const char* process_executable_path();
void process_set_executable_path(const char* path);

// The first command-line word when it names the running executable, else the kernel's own
// link to it; the word itself when that link cannot be read.
std::string process_find_executable_path(const char* first_word);

// Ends the process with the terminal restored; the listener, if one is set, hears the status.
[[noreturn]] void process_exit(int status);
void process_on_exit(void (*listener)(int status));
