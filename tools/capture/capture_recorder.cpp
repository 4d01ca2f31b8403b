#include "tools/capture/capture_recorder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <numeric>

#include "platform/host/picture_geometry.h"
#include "platform/host/png_io.h"
#include "platform/host/sharp_scale.h"
#include "platform/host/stop_request.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/vga_adapter.h"
#include "tools/capture/ffmpeg_program.h"
#include "tools/capture/frame_digest.h"
#include "tools/capture/writable_place.h"

namespace {
constexpr int key_pressed_at_frame = ' ';
constexpr int default_video_scale = 4;

std::string named_if(const std::string& path, const std::string& name) { return path.empty() ? "" : name; }

// The PNG directory, made if it is missing; a fault as "--png DIR ..." in error.
bool make_png_directory(const std::string& directory, std::string& error) {
    if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "--png " + directory + " cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat status;
    if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = "--png " + directory + " is not a directory";
        return false;
    }
    std::string reason;
    if (!directory_takes_files(directory, reason)) {
        error = "--png " + directory + ": no file can be made in it (" + reason + ")";
        return false;
    }
    return true;
}
}  // namespace

void adapter_frame_rate(uint64_t& numerator, uint64_t& denominator) {
    numerator = VgaAdapter::ticks_per_second;
    denominator = vga_adapter.line_ticks() * static_cast<uint64_t>(vga_adapter.total_lines());
    const uint64_t common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
}

void CaptureRecorder::Output::fail(const std::string& reason) {
    if (failure.empty()) {
        failure = reason;
    }
}

bool CaptureRecorder::start(std::string& error) {
    digest_output_.name = named_if(options_.digest_path, "the digest " + options_.digest_path);
    png_output_.name = named_if(options_.png_directory, "the PNG files in " + options_.png_directory);
    video_output_.name = named_if(options_.video_path, "the video " + options_.video_path);
    const std::string& video = options_.video_path;
    std::string reason;
    if (!video.empty()) {
        if (!video_name_has_extension(video)) {
            error = "--video " + video +
                    ": the name needs an extension, by which ffmpeg chooses the format (.mp4, .mkv, ...)";
            return false;
        }
        ffmpeg_ = runnable_ffmpeg(reason);
        if (ffmpeg_.empty()) {
            error = "--video " + video + " " + reason;
            return false;
        }
        if (!file_can_be_written(video, reason)) {
            error = "--video " + video + " cannot be written (" + reason + ")";
            return false;
        }
    }
    if (!options_.png_directory.empty() && !make_png_directory(options_.png_directory, error)) {
        return false;
    }
    if (!options_.digest_path.empty() && !digest_.open(options_.digest_path)) {
        error = "--digest " + options_.digest_path + " cannot be opened (" + digest_.error() + ")";
        return false;
    }
    return true;
}

void CaptureRecorder::frame_begins(uint64_t index, double) {
    stop_if_requested();
    while (next_key_ < options_.key_frames.size() && options_.key_frames[next_key_] <= index) {
        if (options_.key_frames[next_key_] == index) {
            keyboard_push(key_pressed_at_frame);
        }
        ++next_key_;
    }
}

void CaptureRecorder::frame(const Frame& frame) {
    ++frames_;
    last_index_ = frame.index;
    if (digest_output_.taking()) {
        write_digest(frame);
    }
    if (png_output_.taking() && png_frame_chosen(options_, frame.index)) {
        write_png(frame);
    }
    if (video_output_.taking() && frame_in_range(options_, frame.index)) {
        write_video(frame);
    }
}

void CaptureRecorder::write_digest(const Frame& frame) {
    if (!frame.unchanged || frames_ == 1) {
        last_hash_ = frame_hash(frame.pixels, static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    }
    if (!digest_.write_line(digest_line(frame.index, frame.time, last_hash_))) {
        digest_output_.fail(digest_.error());
    }
}

void CaptureRecorder::write_png(const Frame& frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06llu.png", static_cast<unsigned long long>(frame.index));
    const std::string path = options_.png_directory + name;
    std::string error;
    bool written;
    if (options_.scale == 0) {
        written = png_write_rgb(path, frame.width, frame.height, frame.pixels, error);
    } else {
        const PixelRect size = aspect_correct_size(frame.width, frame.display_aspect, options_.scale);
        sharp_scale(frame.pixels, frame.width, frame.height, size.width, size.height, scaled_);
        written = png_write_rgb(path, size.width, size.height, scaled_.data(), error);
    }
    if (!written) {
        png_output_.fail(error);
        return;
    }
    ++png_output_.frames;
}

void CaptureRecorder::write_video(const Frame& frame) {
    const int scale = options_.scale == 0 ? default_video_scale : options_.scale;
    const PixelRect size = aspect_correct_size(frame.width, frame.display_aspect, scale);
    if (video_started_ && (size.width != video_width_ || size.height != video_height_)) {
        video_output_.fail("the frame size changed at frame " + std::to_string(frame.index) +
                           "; a video keeps one size");
        return;
    }
    if (!video_started_) {
        VideoFormat format;
        format.width = size.width;
        format.height = size.height;
        adapter_frame_rate(format.rate_numerator, format.rate_denominator);
        const int common = std::gcd(size.width, size.height);
        format.aspect_width = size.width / common;
        format.aspect_height = size.height / common;
        std::string error;
        if (!video_.start(ffmpeg_, options_.video_path, format, error)) {
            video_output_.fail(error);
            return;
        }
        video_started_ = true;
        video_width_ = size.width;
        video_height_ = size.height;
    }
    sharp_scale(frame.pixels, frame.width, frame.height, size.width, size.height, scaled_);
    if (!video_.write(scaled_.data())) {
        video_output_.fail("ffmpeg stopped taking frames");
        return;
    }
    ++video_output_.frames;
}

std::string CaptureRecorder::missed_range() const {
    if (frames_ == 0) {
        return "the run had no frames";
    }
    if (last_index_ < options_.from) {
        return "--from " + std::to_string(options_.from) + " is past the run's last frame, " +
               std::to_string(last_index_);
    }
    return "";
}

std::vector<std::string> CaptureRecorder::finish() {
    if (!digest_.close()) {
        digest_output_.fail(digest_.error());
    }
    digest_output_.frames = digest_.lines_written();
    if (video_started_) {
        video_started_ = false;
        const int status = video_.finish();
        if (status != 0) {
            const std::string ended = "ended with exit status " + std::to_string(status);
            video_output_.failure = video_output_.failure.empty() ? "ffmpeg " + ended + ", so the file may not play"
                                                                  : video_output_.failure + ", and " + ended;
        }
    }
    // A run that was stopped ended before the frames asked for: the user knows.
    const std::string missed = stop_requested() ? "" : missed_range();
    if (!missed.empty()) {
        for (Output* output : {&png_output_, &video_output_}) {
            if (output->taking()) {
                output->fail(missed);
            }
        }
    }
    std::vector<std::string> lines;
    for (const Output* output : {&digest_output_, &png_output_, &video_output_}) {
        if (!output->failure.empty()) {
            lines.push_back(output->name + " failed after " + std::to_string(output->frames) +
                            (output->frames == 1 ? " frame: " : " frames: ") + output->failure);
        }
    }
    return lines;
}
