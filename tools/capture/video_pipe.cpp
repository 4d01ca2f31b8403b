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

// A pipe of 1 MiB holds several frames, so that this program and ffmpeg do not wait on each other
// at every one.
constexpr int pipe_bytes = 1 << 20;

// The header of a BMP image of width x height 32-bit pixels, top row first (height negative).
// BMP because each image's header holds its length, by which ffmpeg finds where the next begins;
// and its 32-bit pixels are the adapter's words as they lie in a little-endian memory: blue,
// green, red, zero.
constexpr size_t bmp_header_size = 54;
void bmp_header(int width, int height, unsigned char (&header)[bmp_header_size]) {
    const uint32_t pixel_bytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    const auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k) {
            header[at + static_cast<size_t>(k)] = static_cast<unsigned char>(value >> (8 * k));
        }
    };
    std::memset(header, 0, sizeof header);
    header[0] = 'B';
    header[1] = 'M';
    put(2, static_cast<uint32_t>(bmp_header_size) + pixel_bytes, 4);
    put(10, bmp_header_size, 4);
    put(14, 40, 4);  // the size of the information header
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(-height), 4);
    put(26, 1, 2);   // planes
    put(28, 32, 2);  // bits per pixel, uncompressed
    put(34, pixel_bytes, 4);
}

}  // namespace

bool VideoPipe::start(const std::string& ffmpeg, const std::string& path, const VideoFormat& format,
                      std::string& error) {
    std::vector<std::string> arguments = ffmpeg_arguments(path, format);
    arguments.insert(arguments.begin(), "ffmpeg");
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
    // Where the system refuses the larger pipe, the one it gave only makes the run slower.
    fcntl(ends[1], F_SETPIPE_SZ, pipe_bytes);
    input_ = ends[1];
    process_ = child;
    return true;
}

bool VideoPipe::write(const uint32_t* pixels, int width, int height) {
    unsigned char header[bmp_header_size];
    bmp_header(width, height, header);
    return write_bytes(header, sizeof header) &&
           write_bytes(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof *pixels);
}

bool VideoPipe::write_bytes(const void* data, size_t size) {
    if (input_ < 0) {
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(input_, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            close(input_);
            input_ = -1;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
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
