#include "tools/capture/video_pipe.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string video_codec_for(const std::string& path) {
    for (const char* extension : {".mp4", ".m4v", ".mkv", ".mov"}) {
        if (ends_with(path, extension)) {
            return "libx264";
        }
    }
    return "";
}

bool video_name_has_extension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && dot >= name && dot + 1 < path.size();
}

bool VideoPipe::start(const std::string& ffmpeg, const std::string& path, const VideoFormat& format,
                      std::string& error) {
    const std::string size = std::to_string(format.width) + "x" + std::to_string(format.height);
    const std::string rate = std::to_string(format.rate_numerator) + "/" + std::to_string(format.rate_denominator);
    const std::string aspect = std::to_string(format.aspect_width) + ":" + std::to_string(format.aspect_height);
    std::vector<std::string> arguments = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                                          "-f", "rawvideo", "-pix_fmt", "bgr0", "-s", size, "-framerate", rate,
                                          "-i", "-", "-aspect", aspect};
    const std::string codec = video_codec_for(path);
    if (!codec.empty()) {
        // Every frame kept as it is; yuv420p so that ordinary players take it.
        for (const char* argument : {"-c:v", "libx264", "-preset", "veryfast", "-crf", "16", "-pix_fmt", "yuv420p",
                                     "-movflags", "+faststart"}) {
            arguments.emplace_back(argument);
        }
    }
    arguments.emplace_back("-fps_mode");
    arguments.emplace_back("passthrough");
    arguments.push_back("file:" + path);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // Only ffmpeg's standard input is the pipe's end: no other program started keeps it open.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error = "no pipe for ffmpeg";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // Its own process group; a broken pipe as ffmpeg expects it, whatever this program ignores;
    // and SIGTTOU held, so that from outside the terminal's foreground its messages still reach
    // the terminal under `stty tostop` instead of stopping it (and this program with it).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t held;
    sigprocmask(SIG_BLOCK, nullptr, &held);
    sigaddset(&held, SIGTTOU);
    posix_spawnattr_setsigmask(&attributes, &held);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int failed = posix_spawn(&child, ffmpeg.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (failed != 0) {
        close(ends[1]);
        error = ffmpeg + " could not be started: " + std::strerror(failed);
        return false;
    }
    // A stopped ffmpeg must show as a failed write, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    input_ = ends[1];
    process_ = child;
    frame_bytes_ = static_cast<size_t>(format.width) * static_cast<size_t>(format.height) * 4;
    return true;
}

bool VideoPipe::write(const uint32_t* pixels) {
    if (input_ < 0) {
        return false;
    }
    const char* bytes = reinterpret_cast<const char*>(pixels);
    size_t left = frame_bytes_;
    while (left > 0) {
        const ssize_t written = ::write(input_, bytes, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            close(input_);
            input_ = -1;
            return false;
        }
        bytes += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

int VideoPipe::finish() {
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    if (process_ < 0) {
        return 0;
    }
    int status = 0;
    while (waitpid(process_, &status, 0) < 0 && errno == EINTR) {
    }
    process_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
