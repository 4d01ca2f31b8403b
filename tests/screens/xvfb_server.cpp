/*
 * Runs Xvfb as a child process with a 1920 x 1080 screen and learns its display number over a
 * pipe. start() comes first and sets both pid_ and display_; a positive pid_ means a child still
 * to be ended and reaped, by crash() or the destructor.
 */
#include "screens/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {
// For each byte of the answer, not for the whole number.
constexpr int answer_timeout_ms = 10'000;
}  // namespace

std::string XvfbServer::program() {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string directory; std::getline(directories, directory, ':');) {
        if (access((directory + "/Xvfb").c_str(), X_OK) == 0) {
            return directory + "/Xvfb";
        }
    }
    return "";
}

// Xvfb picks a free display number itself (-displayfd) and writes it once it accepts clients.
bool XvfbServer::start(std::string& error) {
    const std::string xvfb = program();
    int number_pipe[2];
    if (xvfb.empty() || pipe(number_pipe) != 0) {
        error = xvfb.empty() ? "Xvfb is not installed" : "no pipe";
        return false;
    }
    const std::string number_fd = std::to_string(number_pipe[1]);
    // Taken before the fork: a child whose parent died before prctl took effect sees another
    // parent and quits.
    const pid_t test = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Ended with the test's process however that ends (a crash in the test included).
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test) {
            _exit(127);
        }
        close(number_pipe[0]);
        const int nowhere = open("/dev/null", O_RDWR);
        dup2(nowhere, STDIN_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", number_fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy closed, an Xvfb that exits early ends the read at once instead of after the
    // timeout.
    close(number_pipe[1]);
    std::string number;
    pollfd readable{number_pipe[0], POLLIN, 0};
    char digit = 0;
    while (poll(&readable, 1, answer_timeout_ms) == 1 && read(number_pipe[0], &digit, 1) == 1 && digit != '\n') {
        number += digit;
    }
    close(number_pipe[0]);
    if (pid_ < 0 || number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    // An answer of 99 and a newline gives ":99".
    display_ = ":" + number;
    return true;
}

void XvfbServer::crash() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // Keeps the destructor from signalling a process id that may belong to another process by
        // then.
        pid_ = -1;
    }
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
