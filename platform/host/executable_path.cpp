/*
 * Prefers the path as the program was started, if it leads to the running file, else takes the
 * target of the process's own link.
 */
#include "platform/host/executable_path.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char own_executable_link[] = "/proc/self/exe";

// stat follows links, so a symbolic link matches its target.
bool same_file(const char* a, const char* b) {
    struct stat first;
    struct stat second;
    return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
}  // namespace

std::string find_executable_path(const char* first_word) {
    const std::string word = first_word == nullptr ? "" : first_word;
    if (!word.empty() && same_file(word.c_str(), own_executable_link)) {
        return word;
    }
    std::string target(4096, '\0');
    const ssize_t length = readlink(own_executable_link, target.data(), target.size());
    // readlink cuts long paths silently, so a full buffer counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) {
        return word;
    }
    target.resize(static_cast<size_t>(length));
    return target;
}
