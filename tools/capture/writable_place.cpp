/*
 * Each question is answered by trying it: a uniquely named file is made in a directory and
 * unlinked, or a path is opened for writing, falling back to its directory when nothing exists
 * there.
 */
#include "tools/capture/writable_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

bool directory_takes_files(const std::string& directory, std::string& reason) {
    std::string probe = directory + "/.vintrell-capture-XXXXXX";
    // mkstemp fills in the X's in place, so probe then holds the name to unlink.
    const int file = mkstemp(probe.data());
    if (file < 0) {
        reason = std::strerror(errno);
        return false;
    }
    close(file);
    unlink(probe.c_str());
    return true;
}

bool file_can_be_written(const std::string& path, std::string& reason) {
    // Non-blocking, so that a FIFO without a reader answers at once.
    const int file = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (file >= 0) {
        close(file);
        return true;
    }
    if (errno != ENOENT) {
        reason = std::strerror(errno);
        return false;
    }
    const size_t slash = path.rfind('/');
    // "out.mp4" gives "." and "/out.mp4" gives "/".
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (!directory_takes_files(directory, reason)) {
        reason = directory + ": " + reason;
        return false;
    }
    return true;
}
