/*
 * Takes the frames of a running show and writes them as digest lines, PNG files and a video.
 * start() must succeed first, as it refuses outputs that cannot work. During the run,
 * frame_begins() presses the chosen keys, rows_final() hashes finished rows ahead, and frame()
 * numbers and writes the whole picture. Frames before the first graphics frame have no number yet,
 * so hold() keeps them until write_held() can count back from it. Each output notes its own
 * failure, and finish() closes them and returns those failures.
 */
#include "tools/capture/capture_recorder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>

#include "platform/host/frame_digest.h"
#include "platform/host/picture_geometry.h"
#include "platform/host/png_io.h"
#include "platform/host/sharp_scale.h"
#include "platform/host/stop_request.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/vga_adapter.h"
#include "tools/capture/ffmpeg_program.h"
#include "tools/capture/progress_line.h"
#include "tools/capture/writable_place.h"

namespace {
constexpr int key_pressed_at_frame = ' ';
constexpr int default_video_scale = 4;
// Scaled pictures are scale times as wide as the show's graphics frames, text frames too: every
// frame of a video, and every scaled PNG, has one size.
constexpr int scaled_picture_width = 320;

PixelRect scaled_size(double display_aspect, int scale) {
    return aspect_correct_size(scaled_picture_width, display_aspect, scale);
}

std::string named_if(const std::string& path, const std::string& name) { return path.empty() ? "" : name; }

// The PNG directory, made if it is missing; a fault as "--png DIR ..." in error.
bool make_png_directory(const std::string& directory, std::string& error) {
    // An existing name is accepted here and may be a plain file, which the stat() below finds out.
    // Only the last part of the path is made: "a/b" fails if "a" is missing.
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

// Keeps the first reason and ignores later ones. An empty string means no failure, so a reason
// must have text.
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
        // The encoding itself starts in write_video(), since the video's size comes from its first
        // frame.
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
    // Opened last, so a refusal of the video or the PNG directory comes before the digest file is
    // touched.
    if (!options_.digest_path.empty() && !digest_.open(options_.digest_path)) {
        error = "--digest " + options_.digest_path + " cannot be opened (" + digest_.error() + ")";
        return false;
    }
    return true;
}

void CaptureRecorder::frame_begins(uint64_t index, double) {
    stop_if_requested();
    hashed_picture_ = nullptr;  // a frame dropped half drawn leaves its rows behind
    // The list ascends, so one index is enough. Entries for 100, 100 and 250 push two keys at
    // frame 100; an entry below index is passed over without a key.
    while (next_key_ < options_.key_frames.size() && options_.key_frames[next_key_] <= index) {
        if (options_.key_frames[next_key_] == index) {
            keyboard_push(key_pressed_at_frame);
        }
        ++next_key_;
    }
}

void CaptureRecorder::text_frame_begins(double) { stop_if_requested(); }

void CaptureRecorder::rows_final(const uint32_t* pixels, int width, int rows) {
    // Only the digest gains from hashing ahead: pictures held for PNG files alone are hashed whole
    // in frame().
    if (!digest_output_.taking()) {
        return;
    }
    // pixels has to be the start of the whole picture at each call, as frame() compares it with
    // frame.pixels. Another buffer or width, or the null left by frame_begins(), begins a new
    // hash.
    if (pixels != hashed_picture_ || width != hashed_width_) {
        hash_in_progress_.restart();
        hashed_picture_ = pixels;
        hashed_width_ = width;
    }
    hash_in_progress_.take(pixels, static_cast<size_t>(width) * static_cast<size_t>(rows));
}

void CaptureRecorder::frame(const Frame& frame) {
    ++frames_;
    progress_frame(frames_, frame.time);
    const Picture picture = {frame.pixels, frame.width, frame.height, frame.display_aspect};
    if (!frame.text && !graphics_seen_) {
        graphics_seen_ = true;
        // Held frames go out before this one, so that digest lines stay in the order of the
        // numbers.
        write_held(static_cast<int64_t>(frame.index), frame.sequence);
    }
    // The hash is needed from the run's first frame on, for the digest, and for the pictures held.
    const bool hashed = digest_output_.taking() || (!graphics_seen_ && png_output_.taking());
    // The old hash may stand for this frame only if the last frame was really hashed and was of
    // the same kind, text or graphics.
    const bool repeats = frame.unchanged && last_hashed_ && frame.text == last_text_;
    if (hashed && !repeats) {
        const size_t count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        // The hash begun in rows_final() counts only for this very buffer and width; finish() gets
        // the full count, so that it covers the whole picture. Text frames do not use it.
        const bool begun = !frame.text && frame.pixels == hashed_picture_ && frame.width == hashed_width_;
        last_hash_ = begun ? hash_in_progress_.finish(frame.pixels, count) : frame_hash(frame.pixels, count);
    }
    // The next frame may reuse the same buffer address, so the pointer must not make its rows look
    // like a continuation.
    hashed_picture_ = nullptr;
    last_hashed_ = hashed;
    last_text_ = frame.text;
    if (!graphics_seen_) {
        hold(frame, hashed, repeats);
        // The options keep a video's range from depending on the numbers below 0.
        if (video_output_.taking() && frame_in_range(options_, -1)) {
            // -1 stands for all frames before frame 0: with --from 0 none of them enters the
            // video, without --from they all do. They are written now, as write_held() serves only
            // the digest and the PNG files.
            write_video(picture);
        }
        return;
    }
    if (!frame.text) {
        graphics_number_ = static_cast<int64_t>(frame.index);
        graphics_sequence_ = frame.sequence;
    }
    // A graphics frame has a sequence distance of 0 and so keeps its index. A text frame after it
    // counts on: with the last graphics index 5000 at sequence 5300, a text frame at 5303 is
    // number 5003.
    const int64_t number = graphics_number_ + static_cast<int64_t>(frame.sequence - graphics_sequence_);
    first_number_ = frames_ == 1 ? number : first_number_;
    last_number_ = number;
    if (digest_output_.taking()) {
        write_digest(number, frame.time, last_hash_);
    }
    if (png_output_.taking() && png_frame_chosen(options_, number)) {
        write_png(number, picture);
    }
    if (video_output_.taking() && frame_in_range(options_, number)) {
        write_video(picture);
    }
}

// The picture only where a digest line or a PNG file will need it; an unchanged frame shares the
// previous frame's, a changed one that of an earlier frame if they are the same.
void CaptureRecorder::hold(const Frame& frame, bool with_picture, bool repeats) {
    std::shared_ptr<const HeldPicture> held;
    if (with_picture && repeats && !held_.empty()) {
        held = held_.back().picture;
    }
    // A blinking cursor alternates between few pictures, so hundreds of frames may share two
    // copies. The hash and sizes are compared first because they are cheap; the pixels decide,
    // since different pictures can share a hash.
    for (size_t k = 0; with_picture && !held && k < held_pictures_.size(); ++k) {
        const HeldPicture& known = *held_pictures_[k];
        if (known.hash == last_hash_ && known.width == frame.width && known.height == frame.height &&
            known.display_aspect == frame.display_aspect &&
            std::equal(known.pixels.begin(), known.pixels.end(), frame.pixels)) {
            held = held_pictures_[k];
        }
    }
    if (with_picture && !held) {
        const size_t size = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        held = std::make_shared<const HeldPicture>(HeldPicture{std::vector<uint32_t>(frame.pixels, frame.pixels + size),
                                                               frame.width, frame.height, frame.display_aspect,
                                                               last_hash_});
        held_pictures_.push_back(held);
    }
    // Kept even without a picture, as write_held() needs the entry to number the run's first and
    // last frames.
    held_.push_back({frame.sequence, frame.time, held});
}

// The held frames are the run's first: the first of them is the run's first frame.
void CaptureRecorder::write_held(int64_t number, uint64_t sequence) {
    for (const HeldFrame& held : held_) {
        // Counts back by sequence, so frames that were not recorded leave gaps: if frame 0 has
        // sequence 300, a held one with 298 is -2.
        const int64_t held_number = number - static_cast<int64_t>(sequence - held.sequence);
        first_number_ = &held == &held_.front() ? held_number : first_number_;
        last_number_ = held_number;
        if (!held.picture) {
            continue;
        }
        const HeldPicture& picture = *held.picture;
        if (digest_output_.taking()) {
            write_digest(held_number, held.time, picture.hash);
        }
        if (png_output_.taking() && png_frame_chosen(options_, held_number)) {
            write_png(held_number, {picture.pixels.data(), picture.width, picture.height, picture.display_aspect});
        }
    }
    // Besides letting go of the pictures, the empty list tells finish() that nothing is left to
    // number.
    held_.clear();
    held_pictures_.clear();
}

void CaptureRecorder::write_digest(int64_t number, double time, uint64_t hash) {
    if (!digest_.write_line(digest_line(number, time, hash))) {
        digest_output_.fail(digest_.error());
    }
}

void CaptureRecorder::write_png(int64_t number, const Picture& picture) {
    char name[40];
    // The magnitude is taken in unsigned arithmetic, where even the smallest int64_t has one. 42
    // becomes frame-000042.png, -2 becomes frame--000002.png, and larger numbers just take more
    // than six digits.
    std::snprintf(name, sizeof name, "/frame-%s%06llu.png", number < 0 ? "-" : "",
                  static_cast<unsigned long long>(number < 0 ? -static_cast<uint64_t>(number) : number));
    const std::string path = options_.png_directory + name;
    std::string error;
    bool written;
    if (options_.scale == 0) {
        written = png_write_rgb(path, picture.width, picture.height, picture.pixels, error, PngEffort::fast);
    } else {
        const PixelRect size = scaled_size(picture.display_aspect, options_.scale);
        sharp_scale(picture.pixels, picture.width, picture.height, size.width, size.height, scaled_);
        written = png_write_rgb(path, size.width, size.height, scaled_.data(), error, PngEffort::fast);
    }
    if (!written) {
        png_output_.fail(error);
        return;
    }
    ++png_output_.frames;
}

// The video's size is its first frame's at the scale; ffmpeg scales every frame to it.
void CaptureRecorder::write_video(const Picture& picture) {
    if (!video_started_) {
        const PixelRect size =
            scaled_size(picture.display_aspect, options_.scale == 0 ? default_video_scale : options_.scale);
        VideoFormat format;
        format.width = size.width;
        format.height = size.height;
        format.rate_numerator = video_rate_numerator;
        format.rate_denominator = video_rate_denominator;
        // Reduces the size to its ratio: 1280 x 960 has the common divisor 320, which gives 4:3.
        const int common = std::gcd(size.width, size.height);
        format.aspect_width = size.width / common;
        format.aspect_height = size.height / common;
        std::string error;
        if (!video_.start(ffmpeg_, options_.video_path, format, error)) {
            video_output_.fail(error);
            return;
        }
        video_started_ = true;
    }
    if (!video_.write(picture.pixels, picture.width, picture.height)) {
        video_output_.fail("ffmpeg stopped taking frames");
        return;
    }
    ++video_output_.frames;
}

// An empty answer means the run and the range overlap; --every plays no part. A run of -280 to
// 5000 with --from 6000 is told that 6000 is past its last frame, 5000.
std::string CaptureRecorder::missed_range() const {
    if (frames_ == 0) {
        return "the run had no frames";
    }
    if (last_number_ < options_.from) {
        return "--from " + std::to_string(options_.from) + " is past the run's last frame, " +
               std::to_string(last_number_);
    }
    if (first_number_ > options_.to) {
        return "--to " + std::to_string(options_.to) + " is before the run's first frame, " +
               std::to_string(first_number_);
    }
    return "";
}

std::vector<std::string> CaptureRecorder::finish() {
    if (!held_.empty()) {
        // Without a graphics frame the last held frame becomes -1: sequences 10, 11 and 12 turn
        // into -3, -2 and -1. This must come before the digest is closed, as it writes lines.
        write_held(-1, held_.back().sequence);
    }
    if (!digest_.close()) {
        digest_output_.fail(digest_.error());
    }
    digest_output_.frames = digest_.lines_written();
    if (video_started_) {
        video_started_ = false;
        const int status = video_.finish();
        if (status != 0) {
            const std::string ended = "ended with exit status " + std::to_string(status);
            // Set directly, as fail() would drop the exit status when a reason is already there.
            video_output_.failure = video_output_.failure.empty() ? "ffmpeg " + ended + ", so the file may not play"
                                                                  : video_output_.failure + ", and " + ended;
        }
    }
    // A run that was stopped ended before the frames asked for: the user knows.
    const std::string missed = stop_requested() ? "" : missed_range();
    if (!missed.empty()) {
        // The digest is left out because the range does not limit it.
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
