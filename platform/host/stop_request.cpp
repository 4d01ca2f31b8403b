#include "platform/host/stop_request.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/machine/process.h"

namespace {
// 0: none; else the signal, or -1 for a request without one.
volatile sig_atomic_t requested = 0;
// The writing end of the pipe behind stop_request_descriptor(), once it is made.
volatile sig_atomic_t wake_writer = -1;

void wake() {
    const int fd = wake_writer;
    if (fd < 0) {
        return;
    }
    const int saved_errno = errno;  // a signal handler must leave it as it found it
    const char byte = 0;
    const ssize_t written = ::write(fd, &byte, 1);
    (void)written;  // a full pipe is readable already
    errno = saved_errno;
}
}  // namespace

void stop_request(int signal_number) {
    if (requested != 0) {
        return;
    }
    requested = signal_number != 0 ? signal_number : -1;
    wake();
}

bool stop_requested() { return requested != 0; }

int stop_status() {
    return stop_status_base + (requested > 0 ? static_cast<int>(requested) : SIGINT);
}

void stop_if_requested() {
    if (stop_requested()) process_exit(stop_status());
}

int stop_request_descriptor() {
    static const int reader = [] {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return -1;
        }
        wake_writer = ends[1];
        if (stop_requested()) {
            wake();  // it came before the pipe
        }
        return ends[0];
    }();
    return reader;
}

void stop_request_clear() {
    requested = 0;
    char bytes[16];
    const int reader = stop_request_descriptor();
    while (reader >= 0 && ::read(reader, bytes, sizeof bytes) > 0) {
    }
}
