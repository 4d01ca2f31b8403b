#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace {
constexpr char prompt[] = "(y/n)? ";
constexpr int patience_ms = 20000;  // a hung program fails the test instead of hanging it

[[noreturn]] void exec_program(const SessionPlan& plan) {
    if (chdir(plan.directory.c_str()) != 0) {
        _exit(127);
    }
    // A user on a plain terminal: no window opens, whatever display the tests run beside.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv;
    for (const std::string& argument : plan.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(plan.program.c_str(), argv.data());
    _exit(127);
}

// Reads what fd delivers into output until the program ends (or until text appears, if given).
bool read_until(int fd, pid_t child, std::string& output, const char* text, int& status) {
    for (int waited = 0; waited < patience_ms; waited += 10) {
        pollfd readable = {fd, POLLIN, 0};
        if (poll(&readable, 1, 10) > 0) {
            char buffer[4096];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                output.append(buffer, static_cast<size_t>(got));
                waited = 0;
            }
        }
        if (text != nullptr && output.find(text) != std::string::npos) {
            return true;
        }
        if (text == nullptr && waitpid(child, &status, WNOHANG) == child) {
            while (poll(&readable, 1, 0) > 0) {
                char buffer[4096];
                const ssize_t got = read(fd, buffer, sizeof buffer);
                if (got <= 0) {
                    break;
                }
                output.append(buffer, static_cast<size_t>(got));
            }
            return true;
        }
    }
    return false;
}

void record_status(int status, SessionResult& result) {
    if (WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
}  // namespace

SessionResult run_on_terminal(const SessionPlan& plan) {
    SessionResult result;
    int master = -1;
    int slave = -1;
    termios modes;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 || tcgetattr(slave, &modes) != 0) {
        return result;
    }
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(slave, TCSANOW, &modes);
    tcgetattr(slave, &modes);

    const pid_t child = fork();
    if (child == 0) {
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        close(master);
        close(slave);
        exec_program(plan);
    }
    int status = 0;
    if (read_until(master, child, result.output, prompt, status)) {
        if (plan.signal_at_prompt != 0) {
            kill(child, plan.signal_at_prompt);
        } else {
            const ssize_t typed = write(master, plan.keys.data(), plan.keys.size());
            (void)typed;
            if (!plan.interrupt_when.empty() &&
                read_until(master, child, result.output, plan.interrupt_when.c_str(), status)) {
                kill(child, SIGINT);
            }
        }
    }
    if (!read_until(master, child, result.output, nullptr, status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    record_status(status, result);
    termios after;
    result.modes_restored = tcgetattr(slave, &after) == 0 && same_modes(modes, after);
    ioctl(slave, FIONREAD, &result.unread_input);
    close(master);
    close(slave);
    return result;
}

SessionResult run_on_pipes(const SessionPlan& plan) {
    SessionResult result;
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], 0);
        dup2(output[1], 1);
        close(input[1]);
        close(output[0]);
        exec_program(plan);
    }
    close(input[0]);
    close(output[1]);
    const ssize_t typed = write(input[1], plan.keys.data(), plan.keys.size());
    (void)typed;
    close(input[1]);
    int status = 0;
    if (!read_until(output[0], child, result.output, nullptr, status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    record_status(status, result);
    close(output[0]);
    return result;
}
