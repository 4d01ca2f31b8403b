// Records a headless run's frames as the capture options ask: digest lines, PNG files, a video,
// and the key presses that arrive at chosen frames. Each output is checked before the run, and
// one that fails during it is told apart with how far it got; the others go on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/frame_sink.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/digest_file.h"
#include "tools/capture/video_pipe.h"

class CaptureRecorder : public FrameSink {
public:
    // The options are read from start() on.
    explicit CaptureRecorder(const CaptureOptions& options) : options_(options) {}

    // Before the run, every output asked for: the video's name has an extension, ffmpeg runs and
    // the video's file can be written; the PNG directory is made if missing and files can be made
    // in it; the digest file opens. False with one line in error for the first that cannot.
    bool start(std::string& error);

    void frame_begins(uint64_t index, double time) override;
    void frame(const Frame& frame) override;

    // Closes the files and waits for ffmpeg to finish the video. One line for each output that
    // is not whole: which one failed, after how many of its frames, and why. PNG files or a video
    // that got no frame, in a run that ended by itself, failed too: the run did not reach --from.
    std::vector<std::string> finish();
    uint64_t frames() const { return frames_; }

private:
    // What one output has taken in, and why it stopped taking frames if it did.
    struct Output {
        std::string name;     // as its failure line names it: "the digest d.txt"; empty: not asked for
        uint64_t frames = 0;  // the frames it has whole
        std::string failure;  // empty while it takes frames
        bool taking() const { return !name.empty() && failure.empty(); }
        void fail(const std::string& reason);
    };

    void write_digest(const Frame& frame);
    void write_png(const Frame& frame);
    void write_video(const Frame& frame);
    std::string missed_range() const;  // why no frame of the run was chosen; "" when one was

    const CaptureOptions& options_;
    Output digest_output_;
    Output png_output_;
    Output video_output_;
    DigestFile digest_;
    std::string ffmpeg_;  // found runnable by start()
    VideoPipe video_;
    bool video_started_ = false;
    int video_width_ = 0;
    int video_height_ = 0;
    std::vector<uint32_t> scaled_;
    size_t next_key_ = 0;
    uint64_t frames_ = 0;
    uint64_t last_index_ = 0;
    uint64_t last_hash_ = 0;  // of the previous frame: an unchanged frame is not hashed again
};

// The exact frame rate of the adapter's current timing, as a reduced fraction.
void adapter_frame_rate(uint64_t& numerator, uint64_t& denominator);
