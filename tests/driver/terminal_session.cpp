/*
 * Forks a helper process that opens a session on a pseudo-terminal, starts the program in it, and
 * sends the program's id and then its wait statuses back through a pipe. The test's side holds the
 * master end: wait_until() loops over read_available(), which gathers output and statuses into the
 * object. After construction, output_, stopped_ and ended_ therefore change only while a wait
 * runs. A failed setup sets ended_ too, so later waits return without blocking. The run on pipes
 * uses neither terminal nor helper, only the same exec and reading steps.
 */
#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
constexpr char prompt[] = "(y/n)? ";
constexpr auto patience = std::chrono::seconds(20);  // a hung program fails the test instead of hanging it

// The program as a shell leaves it at exec: signals at their defaults, none blocked, no core files.
[[noreturn]] void exec_program(const SessionPlan& plan) {
    if (chdir(plan.directory.c_str()) != 0) {
        // _exit() rather than exit(), since this is a forked copy of the test: its exit handlers
        // and buffered output belong to the parent.
        _exit(127);
    }
    // A user on a plain terminal: no window opens, whatever display the tests run beside.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const auto& [name, value] : plan.environment) setenv(name.c_str(), value.c_str(), 1);
    // Ignored signals stay ignored across exec, and so does the signal mask. SIGTTOU in particular
    // arrives here ignored from run_shell().
    for (int signal_number : {SIGPIPE, SIGTTOU, SIGTSTP, SIGQUIT, SIGINT}) std::signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    std::vector<char*> argv;
    for (const std::string& argument : plan.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(plan.program.c_str(), argv.data());
    _exit(127);
}

// An int is far below the size a pipe writes in one piece, so the reader gets whole values and
// needs no framing.
void write_int(int fd, int value) {
    const ssize_t written = write(fd, &value, sizeof value);
    (void)written;
}

// The session's leader, a shell in miniature: the terminal becomes its controlling terminal, the
// program runs in a process group of its own in the terminal's foreground (so that the group is
// not orphaned and may stop), and each wait status of the program (stopped, continued, ended) is
// reported on status_writer, after the program's process id.
[[noreturn]] void run_shell(const SessionPlan& plan, int slave, int output, int status_writer) {
    // TIOCSCTTY needs a session leader that has no controlling terminal yet, which setsid()
    // provides; it works here because a freshly forked child leads no process group.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    const pid_t program = fork();
    if (program == 0) {
        setpgid(0, 0);
        std::signal(SIGTTOU, SIG_IGN);  // a background group may take the foreground only so
        tcsetpgrp(slave, getpgrp());
        dup2(slave, STDIN_FILENO);
        // output is either the slave itself or the write end of a pipe; input and errors stay on
        // the terminal in both cases.
        dup2(output, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        for (int fd : {slave, output, status_writer}) {
            if (fd > STDERR_FILENO) close(fd);
        }
        exec_program(plan);
    }
    // Parent and child both set the group, so it exists whichever runs first. The later of the two
    // calls changes nothing.
    setpgid(program, program);
    // The id goes out before any status, because the constructor takes the first int as the
    // program's id.
    write_int(status_writer, program);
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(program, &status, WUNTRACED | WCONTINUED);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != program) {
            _exit(1);
        }
        write_int(status_writer, status);
        // Leaving here closes the last write end of the status pipe and lets the destructor's
        // waitpid() return.
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            _exit(0);
        }
    }
}

// Appends at most most bytes from one read(). False means end of file, an error, or most being 0,
// so callers can use it as a loop condition.
bool append_read(int fd, std::string& text, size_t most) {
    char buffer[65536];
    const ssize_t got = read(fd, buffer, std::min(sizeof buffer, most));
    if (got <= 0) {
        return false;
    }
    text.append(buffer, static_cast<size_t>(got));
    return true;
}

// Reads what fd delivers into output until the child ends; false when it does not within the patience.
bool read_until_ended(int fd, pid_t child, std::string& output, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    pollfd readable = {fd, POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        if (poll(&readable, 1, 10) > 0 && !append_read(fd, output, SIZE_MAX)) {
            // poll() skips a negative descriptor, so from here on it serves as a 10 ms pause
            // between checks on the child.
            readable.fd = -1;  // the end of its output: only the end of the child is waited for
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            // Output written between the last poll and the child's end may still be in the pipe.
            // The zero timeout stops the loop even if another process keeps the write end open.
            readable.fd = fd;
            while (poll(&readable, 1, 0) > 0 && append_read(fd, output, SIZE_MAX)) {
            }
            return true;
        }
    }
    return false;
}

// Compares the four flag words and the control characters; line speeds are not part of the
// comparison.
bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

TerminalSession::TerminalSession(const SessionPlan& plan, const Options& options) {
    winsize size = {};
    size.ws_col = session_columns;
    size.ws_row = session_rows;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0 || tcgetattr(slave_, &found_) != 0) {
        ended_ = true;
        return;
    }
    // With OPOST on, the terminal could turn "\n" into "\r\n" and the output would differ from
    // what was written.
    found_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(slave_, TCSANOW, &found_);
    // Read back so that found_ holds what the terminal really took; modes_as_found() compares
    // against it.
    tcgetattr(slave_, &found_);
    if (options.output_held) {
        tcflow(slave_, TCOOFF);
    }
    int status_pipe[2];
    int output_pipe[2] = {-1, -1};
    // Close-on-exec keeps these ends out of the program. The copy dup2() makes for standard output
    // lacks the flag and survives.
    if (pipe2(status_pipe, O_CLOEXEC) != 0 ||
        (options.output_pipe_bytes >= 0 && pipe2(output_pipe, O_CLOEXEC) != 0)) {
        ended_ = true;
        return;
    }
    shell_ = fork();
    if (shell_ == 0) {
        for (int fd : {master_, status_pipe[0], output_pipe[0]}) {
            if (fd >= 0) close(fd);  // the pipe's reader must go away when the test's does
        }
        run_shell(plan, slave_, output_pipe[1] >= 0 ? output_pipe[1] : slave_, status_pipe[1]);
    }
    // While this copy stayed open, reading the status pipe could not reach end of file when the
    // shell goes.
    close(status_pipe[1]);
    status_reader_ = status_pipe[0];
    if (output_pipe[1] >= 0) {
        close(output_pipe[1]);
        pipe_reader_ = output_pipe[0];
        pipe_wanted_ = options.output_pipe_bytes;
    }
    // Waits up to 20000 ms for the id, so that send() works as soon as the object exists.
    pollfd reported = {status_reader_, POLLIN, 0};
    if (poll(&reported, 1, static_cast<int>(std::chrono::milliseconds(patience).count())) <= 0 ||
        read(status_reader_, &program_, sizeof program_) != static_cast<ssize_t>(sizeof program_)) {
        ended_ = true;
    }
}

TerminalSession::~TerminalSession() {
    // The kill must precede the wait: the shell exits only once its program has ended. SIGKILL
    // also ends a stopped program.
    if (!ended_ && program_ > 0) {
        kill(program_, SIGKILL);
    }
    if (shell_ > 0) {
        waitpid(shell_, nullptr, 0);
    }
    for (int fd : {master_, slave_, status_reader_, pipe_reader_}) {
        if (fd >= 0) close(fd);
    }
}

void TerminalSession::read_status() {
    int status = 0;
    pollfd reported = {status_reader_, POLLIN, 0};
    // Takes every report already queued, in order, so the latest wins: a stop followed by a
    // continue leaves stopped_ false.
    while (!ended_ && poll(&reported, 1, 0) > 0) {
        if (read(status_reader_, &status, sizeof status) != static_cast<ssize_t>(sizeof status)) {
            ended_ = true;  // the shell is gone
            return;
        }
        if (WIFSTOPPED(status)) {
            stopped_ = true;
        } else if (WIFCONTINUED(status)) {
            stopped_ = false;
        } else {
            ended_ = true;
            status_ = status;
        }
    }
}

void TerminalSession::read_available(int timeout_ms) {
    pollfd sources[] = {{master_, POLLIN, 0}, {status_reader_, POLLIN, 0}, {pipe_reader_, POLLIN, 0}};
    if (poll(sources, 3, timeout_ms) <= 0) {
        return;
    }
    if (sources[0].revents != 0) {
        append_read(master_, output_, SIZE_MAX);
    }
    if (pipe_reader_ >= 0 && sources[2].revents != 0) {
        const size_t wanted = static_cast<size_t>(pipe_wanted_);
        // The limit shrinks as bytes arrive: with 10 wanted and 6 taken, at most 4 more are read.
        // With 0 wanted, append_read() returns false and the pipe is closed at the first event.
        if (!append_read(pipe_reader_, piped_, wanted - piped_.size()) || piped_.size() >= wanted) {
            close(pipe_reader_);  // the reader has what it wanted and goes away
            pipe_reader_ = -1;
        }
    }
    if (sources[1].revents != 0) {
        read_status();
        if (ended_ || stopped_) {
            // What it wrote before it ended or stopped is all there now.
            while (poll(sources, 1, 0) > 0 && append_read(master_, output_, SIZE_MAX)) {
            }
        }
    }
}

bool TerminalSession::wait_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // done() is tested before ended_, so a condition met by the program's last output still
    // counts. The short reads also let done() recheck things that bring no output, such as the
    // terminal's modes.
    while (!done()) {
        if (ended_ || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        read_available(10);
    }
    return true;
}

bool TerminalSession::wait_for(const std::string& text, size_t from) {
    // Searches the gathered output, so text split between two reads is found, as is text that
    // arrived before the call.
    return wait_until([&] { return output_.find(text, from) != std::string::npos; });
}

void TerminalSession::type(const std::string& keys) {
    const ssize_t typed = write(master_, keys.data(), keys.size());
    (void)typed;
}

void TerminalSession::send(int signal_number) {
    if (program_ > 0 && !ended_) kill(program_, signal_number);
}

bool TerminalSession::send_to_other_thread(int signal_number) {
    if (program_ <= 0 || ended_) {
        return false;
    }
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(program_) + "/task")) {
        const pid_t thread = std::stoi(task.path().filename().string());
        // The first thread's id equals the process id. tgkill() then aims at this one thread,
        // where kill() would leave the choice to the kernel.
        if (thread != program_) {
            return syscall(SYS_tgkill, program_, thread, signal_number) == 0;
        }
    }
    return false;
}

void TerminalSession::release_output() { tcflow(slave_, TCOON); }

int TerminalSession::unread_input() const {
    int count = -1;
    ioctl(slave_, FIONREAD, &count);
    return count;
}

bool TerminalSession::catches(int signal_number) const {
    std::ifstream status("/proc/" + std::to_string(program_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) {
            // The mask is hexadecimal with signal n at bit n - 1: for 4002, SIGINT (2) shifts by 1
            // and finds a set bit, while SIGQUIT (3) shifts by 2 and finds 0.
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1) & 1) != 0;
        }
    }
    return false;
}

termios TerminalSession::modes() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
}

bool TerminalSession::has_modes(const termios& wanted) const { return same_modes(modes(), wanted); }

void TerminalSession::set_found_modes() { tcsetattr(slave_, TCSANOW, &found_); }

SessionResult TerminalSession::finish() {
    SessionResult result;
    if (!wait_until([this] { return ended_; }) && program_ > 0) {
        kill(program_, SIGKILL);
        // The second wait collects the shell's report of the kill, so the result shows SIGKILL as
        // the signal.
        wait_until([this] { return ended_; });
    }
    if (WIFEXITED(status_)) {
        result.exit_status = WEXITSTATUS(status_);
    } else if (WIFSIGNALED(status_)) {
        result.signal = WTERMSIG(status_);
    }
    result.output = output_;
    result.modes_restored = modes_as_found();
    result.unread_input = unread_input();
    return result;
}

SessionResult run_on_terminal(const SessionPlan& plan) {
    TerminalSession session(plan);
    // If the prompt does not appear, nothing is typed or sent and finish() still gathers the
    // result.
    if (session.wait_for(prompt)) {
        if (plan.signal_at_prompt != 0) {
            session.send(plan.signal_at_prompt);
        } else {
            session.type(plan.keys);
            if (!plan.interrupt_when.empty() && session.wait_for(plan.interrupt_when)) {
                session.send(SIGINT);
            }
        }
    }
    return session.finish();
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
        // If the child kept this write end, its own standard input would not reach end of file.
        close(input[1]);
        close(output[0]);
        exec_program(plan);
    }
    close(input[0]);
    close(output[1]);
    const ssize_t typed = write(input[1], plan.keys.data(), plan.keys.size());
    (void)typed;
    // Closing marks the end of the input after the keys.
    close(input[1]);
    int status = 0;
    if (!read_until_ended(output[0], child, result.output, status)) {
        // Output read so far is kept, and the blocking waitpid() reaps the child and fills status
        // for the result.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    close(output[0]);
    return result;
}
