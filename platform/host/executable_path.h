// Where the running executable is on this host.
#pragma once
#include <string>

// The first command-line word when it names the running executable, else the kernel's own
// link to it; the word itself when that link cannot be read.
std::string find_executable_path(const char* first_word);
