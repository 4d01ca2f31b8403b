// Records a headless run's frames as the capture options ask: digest lines, PNG files, a video,
// and the key presses that arrive at chosen frames.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/frame_sink.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/video_pipe.h"

class CaptureRecorder : public FrameSink {
public:
    explicit CaptureRecorder(const CaptureOptions& options) : options_(options) {}

    // Opens the digest file; false with a message in error when it cannot be written.
    bool start(std::string& error);

    void frame_begins(uint64_t index, double time) override;
    void frame(const Frame& frame) override;

    // Closes the files and waits for the video; false with a message when anything failed.
    bool finish(std::string& error);
    uint64_t frames() const { return frames_; }

private:
    void fail(const std::string& message);
    void write_png(const Frame& frame);
    void write_video(const Frame& frame);

    const CaptureOptions& options_;
    std::FILE* digest_ = nullptr;
    VideoPipe video_;
    bool video_started_ = false;
    int video_width_ = 0;
    int video_height_ = 0;
    std::vector<uint32_t> scaled_;
    size_t next_key_ = 0;
    uint64_t frames_ = 0;
    uint64_t last_hash_ = 0;  // of the previous frame: an unchanged frame is not hashed again
    std::string failure_;
};

// The exact frame rate of the adapter's current timing, as a reduced fraction.
void adapter_frame_rate(uint64_t& numerator, uint64_t& denominator);
