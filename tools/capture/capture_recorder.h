// Records a headless run's frames as the capture options ask: digest lines, PNG files, a video,
// and the key presses that arrive at chosen frames. Each output is checked before the run, and
// one that fails during it is told apart with how far it got; the others go on.
//
// Text-mode frames are recorded like graphics frames and numbered as capture_options.h says. A
// frame before frame 0 gets its number only when frame 0 comes: until then its digest line and
// its picture, for the PNG files, are held (each different picture once); the video takes it at
// once, as it needs no number. Scaled pictures, the video's always, are as large for text frames
// as for graphics frames: scale times 320 x 240 at 4:3. The PNG files are scaled here, the video's
// frames by ffmpeg, which gets them at their own size.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/frame_digest.h"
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
    void text_frame_begins(double time) override;
    void frame(const Frame& frame) override;
    bool wants_text_frames() const override { return true; }
    // The digest hashes each graphics frame's rows as they are drawn.
    bool wants_rows() const override { return !options_.digest_path.empty(); }
    void rows_final(const uint32_t* pixels, int width, int rows) override;

    // Writes what is held (numbered back from the frame after the last when frame 0 never came),
    // closes the files and waits for ffmpeg to finish the video. One line for each output that
    // is not whole: which one failed, after how many of its frames, and why. PNG files or a video
    // that got no frame, in a run that ended by itself, failed too: the run did not reach --from.
    std::vector<std::string> finish();
    uint64_t frames() const { return frames_; }  // recorded, text and graphics

private:
    // What one output has taken in, and why it stopped taking frames if it did.
    struct Output {
        std::string name;     // as its failure line names it: "the digest d.txt"; empty: not asked for
        uint64_t frames = 0;  // the frames it has whole
        std::string failure;  // empty while it takes frames
        bool taking() const { return !name.empty() && failure.empty(); }
        void fail(const std::string& reason);
    };
    struct Picture {
        const uint32_t* pixels;
        int width;
        int height;
        double display_aspect;
    };
    struct HeldPicture {
        std::vector<uint32_t> pixels;
        int width;
        int height;
        double display_aspect;
        uint64_t hash;
    };
    struct HeldFrame {
        uint64_t sequence;
        double time;
        std::shared_ptr<const HeldPicture> picture;  // null where neither digest nor PNG takes it
    };

    void hold(const Frame& frame, bool with_picture, bool repeats);
    void write_held(int64_t number, uint64_t sequence);  // the frame of that sequence has that number
    void write_digest(int64_t number, double time, uint64_t hash);
    void write_png(int64_t number, const Picture& picture);
    void write_video(const Picture& picture);
    std::string missed_range() const;  // why no frame of the run was chosen; "" when one was

    const CaptureOptions& options_;
    Output digest_output_;
    Output png_output_;
    Output video_output_;
    DigestFile digest_;
    std::string ffmpeg_;  // found runnable by start()
    VideoPipe video_;
    bool video_started_ = false;
    std::vector<uint32_t> scaled_;
    size_t next_key_ = 0;
    uint64_t frames_ = 0;
    bool graphics_seen_ = false;        // frame 0 has come: every frame's number is known at once
    int64_t graphics_number_ = 0;       // the last graphics frame's number and sequence, by which
    uint64_t graphics_sequence_ = 0;    // the text frames after it are numbered
    int64_t first_number_ = 0;          // of the frames recorded, once there is one
    int64_t last_number_ = 0;
    std::vector<HeldFrame> held_;       // the frames before frame 0, in order
    std::vector<std::shared_ptr<const HeldPicture>> held_pictures_;  // each different one once
    bool last_text_ = false;       // of the previous frame, whose picture an unchanged one repeats
    bool last_hashed_ = false;
    uint64_t last_hash_ = 0;       // of the previous frame: an unchanged frame is not hashed again
    // The hash of the graphics frame being drawn, of the rows final so far in that picture.
    FrameHashInProgress hash_in_progress_;
    const uint32_t* hashed_picture_ = nullptr;
    int hashed_width_ = 0;
};

// The video's frame rate, exactly: that of the show's graphics mode, 25.175 MHz over 800 dots x
// 449 lines. A video has one rate: its text-mode frames, 28.322 MHz over 900 x 449 on the
// adapter, play four millionths slower in it.
constexpr uint64_t video_rate_numerator = 125875;
constexpr uint64_t video_rate_denominator = 1796;
