/*
 * Keeps one memory file for the whole process, made on the first call, so the returned path stays
 * the same while each call replaces the bytes behind it.
 */
#include "fuzz/input_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void give_up(const char* what) {
    std::perror(what);
    std::abort();
}
}  // namespace

const char* fuzz_input_file(const uint8_t* data, size_t size) {
    static const int file = memfd_create("fuzz-input", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(file);
    if (file < 0) {
        give_up("memfd_create");
    }
    // Without this, a shorter input would keep the tail of a longer one.
    if (ftruncate(file, 0) != 0) {
        give_up("ftruncate");
    }
    // pwrite may take fewer bytes than asked.
    for (size_t written = 0; written < size;) {
        const ssize_t got = pwrite(file, data + written, size - written, static_cast<off_t>(written));
        if (got <= 0) {
            give_up("pwrite");
        }
        written += static_cast<size_t>(got);
    }
    return path.c_str();
}
