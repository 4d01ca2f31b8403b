#include "tools/capture/video_pipe.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/host/png_io.h"

extern char** environ;

namespace {

// A pipe of 1 MiB holds several frames, so that this program and ffmpeg do not wait on each other
// at every one.
constexpr int pipe_bytes = 1 << 20;

// BMP because each image's header holds its length, by which ffmpeg finds where the next begins.
// A frame of no more than 256 colours, as the adapter's are, goes as 8-bit indices and its
// palette: a quarter of the bytes through the pipe and for ffmpeg to read. Any other as 32-bit
// pixels, the adapter's words as they lie in a little-endian memory: blue, green, red, zero.
// Either way the top row first (height negative).
constexpr size_t bmp_header_size = 54;
std::vector<unsigned char> bmp_header(int width, int height, int bits, size_t palette_entries) {
    const uint32_t row_bytes = (static_cast<uint32_t>(width) * static_cast<uint32_t>(bits) / 8 + 3) & ~3U;
    const uint32_t pixel_bytes = row_bytes * static_cast<uint32_t>(height);
    const auto offset = static_cast<uint32_t>(bmp_header_size + 4 * palette_entries);
    std::vector<unsigned char> header(bmp_header_size);
    const auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k) {
            header[at + static_cast<size_t>(k)] = static_cast<unsigned char>(value >> (8 * k));
        }
    };
    header[0] = 'B';
    header[1] = 'M';
    put(2, offset + pixel_bytes, 4);
    put(10, offset, 4);
    put(14, 40, 4);  // the size of the information header
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(-height), 4);
    put(26, 1, 2);   // planes
    put(28, static_cast<uint32_t>(bits), 2);  // bits per pixel, uncompressed
    put(34, pixel_bytes, 4);
    put(46, static_cast<uint32_t>(palette_entries), 4);  // colours used
    return header;
}

// The header, palette (blue, green, red, zero) and rows of an 8-bit BMP image.
std::vector<unsigned char> indexed_bmp(const IndexedImage& image) {
    const size_t entries = image.palette.size() / 3;
    std::vector<unsigned char> bytes = bmp_header(image.width, image.height, 8, entries);
    for (size_t i = 0; i < entries; ++i) {
        bytes.insert(bytes.end(), {image.palette[3 * i + 2], image.palette[3 * i + 1], image.palette[3 * i], 0});
    }
    const auto width = static_cast<size_t>(image.width);
    const size_t row_bytes = (width + 3) & ~static_cast<size_t>(3);
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
        const uint8_t* row = image.pixels.data() + y * width;
        bytes.insert(bytes.end(), row, row + width);
        bytes.resize(bytes.size() + row_bytes - width);
    }
    return bytes;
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
    IndexedImage indexed;
    if (as_palette(width, height, pixels, indexed)) {
        const std::vector<unsigned char> image = indexed_bmp(indexed);
        return write_bytes(image.data(), image.size());
    }
    const std::vector<unsigned char> header = bmp_header(width, height, 32, 0);
    return write_bytes(header.data(), header.size()) &&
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
