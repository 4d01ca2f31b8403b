/*
 * Looks for ffmpeg in the directories of PATH, then starts it once as a trial and waits for it to
 * end. The trial runs the very path that is returned, with its three standard streams on
 * /dev/null, so it neither reads the terminal nor prints on it. An empty result means failure, and
 * runnable_ffmpeg() then sets the reason.
 */
#include "tools/capture/ffmpeg_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

std::string find_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The bound includes the size so that an empty last entry counts: for "/bin:" start reaches 5,
    // the size, and the current directory is tried as ".".
    while (start <= directories.size()) {
        size_t end = directories.find(':', start);
        end = end == std::string::npos ? directories.size() : end;
        const std::string directory = end > start ? directories.substr(start, end - start) : ".";
        const std::string candidate = directory + "/" + program;
        struct stat status;
        // Directories commonly pass the X_OK test too, hence the check for a regular file.
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

std::string runnable_ffmpeg(std::string& error) {
    const std::string ffmpeg = find_in_path("ffmpeg");
    if (ffmpeg.empty()) {
        error = "needs ffmpeg, which is not on PATH (on Debian: apt-get install ffmpeg)";
        return "";
    }
    // Its version text is of no use here: only whether it runs.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        const int mode = stream == STDIN_FILENO ? O_RDONLY : O_WRONLY;
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", mode, 0);
    }
    char* argv[] = {const_cast<char*>("ffmpeg"), const_cast<char*>("-version"), nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself, so the message is made from failed, not errno.
    const int failed = posix_spawn(&child, ffmpeg.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        error = "needs ffmpeg, and " + ffmpeg + " cannot be started: " + std::strerror(failed);
        return "";
    }
    int status = 0;
    // A signal can interrupt the wait; it is repeated, as status is filled only when the child is
    // reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "needs ffmpeg, and " + ffmpeg + " does not run (`ffmpeg -version` ended with " +
                (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                   : "signal " + std::to_string(WTERMSIG(status))) +
                ")";
        return "";
    }
    return ffmpeg;
}
