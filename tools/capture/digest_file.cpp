/*
 * Gathers digest lines in memory and writes them out once 4096 bytes or more are held, or at
 * close(). The descriptor is also the state: it is -1 before open(), after close() and after a
 * failed write, and write_line() then refuses lines. A failure's reason stays in error_, from
 * which close() takes its result.
 */
#include "tools/capture/digest_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Each write costs more than the lines it carries: a few kilobytes a time keep the run's speed.
constexpr size_t bytes_a_write = 4096;
}  // namespace

bool DigestFile::open(const std::string& path) {
    file_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    return true;
}

bool DigestFile::write_line(const std::string& line) {
    if (file_ < 0) {
        return false;
    }
    held_ += line;
    ++lines_held_;
    return held_.size() < bytes_a_write || write_held();
}

bool DigestFile::write_held() {
    const char* bytes = held_.data();
    size_t left = held_.size();
    while (left > 0) {
        const ssize_t written = ::write(file_, bytes, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error_ = written < 0 ? std::strerror(errno) : "nothing more could be written";
            ::close(file_);
            file_ = -1;
            return false;
        }
        bytes += written;
        left -= static_cast<size_t>(written);
    }
    held_.clear();
    // Counted only when the whole batch is in the file: a failure part way leaves its lines out.
    lines_written_ += lines_held_;
    lines_held_ = 0;
    return true;
}

bool DigestFile::close() {
    if (file_ < 0) {
        return error_.empty();
    }
    const bool written = write_held();
    // A failed write_held() has closed the file already.
    if (written && ::close(file_) != 0) {
        error_ = std::strerror(errno);
    }
    file_ = -1;
    return error_.empty();
}
