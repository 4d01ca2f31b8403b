/*
 * The path is kept as a copy; a pointer handed out holds until the path is set again.
 */
#include "platform/machine/process.h"

#include <string>

namespace {
std::string executable_path;
}  // namespace

const char* process_executable_path() {
    return executable_path.c_str();
}

void process_set_executable_path(const char* path) {
    executable_path = path;
}

void process_exit(int status) {
    throw ProcessExit{status};
}
