#include "tools/capture/video_pipe.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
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

std::string find_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size()) {
        size_t end = directories.find(':', start);
        end = end == std::string::npos ? directories.size() : end;
        const std::string directory = end > start ? directories.substr(start, end - start) : ".";
        const std::string candidate = directory + "/" + program;
        struct stat status;
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

bool VideoPipe::start(const std::string& path, const VideoFormat& format, std::string& error) {
    const std::string ffmpeg = find_in_path("ffmpeg");
    if (ffmpeg.empty()) {
        error = "--video needs ffmpeg, which is not installed (on Debian: apt-get install ffmpeg)";
        return false;
    }
    const std::string size = std::to_string(format.width) + "x" + std::to_string(format.height);
    const std::string rate = std::to_string(format.rate_numerator) + "/" + std::to_string(format.rate_denominator);
    const std::string aspect = std::to_string(format.aspect_width) + ":" + std::to_string(format.aspect_height);
    std::vector<std::string> arguments = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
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
    arguments.push_back(path);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0) {
        error = "no pipe for ffmpeg";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, ffmpeg.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (failed != 0) {
        close(ends[1]);
        error = ffmpeg + " could not be started";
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
