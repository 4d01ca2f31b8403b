#include "tools/capture/capture_recorder.h"

#include <sys/stat.h>

#include <numeric>

#include "platform/host/picture_geometry.h"
#include "platform/host/png_io.h"
#include "platform/host/sharp_scale.h"
#include "platform/host/stop_request.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/vga_adapter.h"
#include "tools/capture/frame_digest.h"

namespace {
constexpr int key_pressed_at_frame = ' ';
constexpr int default_video_scale = 4;
}  // namespace

void adapter_frame_rate(uint64_t& numerator, uint64_t& denominator) {
    numerator = VgaAdapter::ticks_per_second;
    denominator = vga_adapter.line_ticks() * static_cast<uint64_t>(vga_adapter.total_lines());
    const uint64_t common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
}

bool CaptureRecorder::start(std::string& error) {
    if (!options_.png_directory.empty()) {
        mkdir(options_.png_directory.c_str(), 0777);
        struct stat status;
        if (stat(options_.png_directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            error = options_.png_directory + ": not a directory";
            return false;
        }
    }
    if (!options_.digest_path.empty()) {
        digest_ = std::fopen(options_.digest_path.c_str(), "w");
        if (digest_ == nullptr) {
            error = options_.digest_path + ": cannot be written";
            return false;
        }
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
    if (digest_ != nullptr) {
        if (!frame.unchanged || frames_ == 1) {
            last_hash_ = frame_hash(frame.pixels, static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
        }
        const std::string line = digest_line(frame.index, frame.time, last_hash_);
        std::fputs(line.c_str(), digest_);
    }
    if (!options_.png_directory.empty() && png_frame_chosen(options_, frame.index)) {
        write_png(frame);
    }
    if (!options_.video_path.empty() && failure_.empty()) {
        write_video(frame);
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
        fail(error);
    }
}

void CaptureRecorder::write_video(const Frame& frame) {
    const int scale = options_.scale == 0 ? default_video_scale : options_.scale;
    const PixelRect size = aspect_correct_size(frame.width, frame.display_aspect, scale);
    if (video_started_ && (size.width != video_width_ || size.height != video_height_)) {
        fail("the frame size changed during the run; a video keeps one size");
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
        if (!video_.start(options_.video_path, format, error)) {
            fail(error);
            return;
        }
        video_started_ = true;
        video_width_ = size.width;
        video_height_ = size.height;
    }
    sharp_scale(frame.pixels, frame.width, frame.height, size.width, size.height, scaled_);
    if (!video_.write(scaled_.data())) {
        fail("ffmpeg stopped taking frames");
    }
}

void CaptureRecorder::fail(const std::string& message) {
    if (failure_.empty()) {
        failure_ = message;
    }
}

bool CaptureRecorder::finish(std::string& error) {
    if (digest_ != nullptr) {
        if (std::fclose(digest_) != 0) {
            fail(options_.digest_path + ": write failed");
        }
        digest_ = nullptr;
    }
    if (video_started_) {
        video_started_ = false;
        const int status = video_.finish();
        if (status != 0) {
            fail("ffmpeg failed with status " + std::to_string(status));
        }
    }
    error = failure_;
    return failure_.empty();
}
