// Runs build/vintrell-capture on build/vintrell as a user does from a shell, for the tests of the
// tool as a whole: no input, its standard output in out.txt and standard error in err.txt of the
// current directory.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace capture_run {

inline const std::string tool = std::string(VINTRELL_BUILD_DIR) + "/vintrell-capture";
inline const std::string show = std::string(VINTRELL_BUILD_DIR) + "/vintrell";

inline std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the tool with the arguments (shell words) to its end; its exit status. environment:
// assignments put before the command, such as "PATH=dir".
inline int capture(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        environment + " " + tool + " --exe " + show + " " + arguments + " </dev/null >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the tool as a shell starts a job, in a process group of its own, so that a signal to
// the group is what the terminal sends on Ctrl+C; its process id (the group's too), -1 on failure.
inline pid_t start_capture(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {tool, "--exe", show};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_addopen(&actions, 2, "err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t child = -1;
    if (posix_spawn(&child, tool.c_str(), &actions, &attributes, argv.data(), environ) != 0) {
        child = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// How a started tool ended: its exit status, or 128 + the signal that ended it.
inline int end_of(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits until the file has more than size bytes; false if the tool ends first, or does not get
// there within a minute (a hung tool fails the test rather than hanging it).
inline bool wait_for_size(const std::string& path, off_t size, pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat status;
        if (stat(path.c_str(), &status) == 0 && status.st_size > size) {
            return true;
        }
        siginfo_t ended = {};
        if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0) {
            return false;
        }
        usleep(1000);
    }
    return false;
}

}  // namespace capture_run
