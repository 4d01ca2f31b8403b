/*
 * Numbers frames by their sequence's distance from the latest graphics frame. Until the first
 * graphics frame comes, text frames get no number and their lines wait in held_.
 */
#include "platform/web/frame_log.h"

#include "platform/host/frame_digest.h"

std::optional<int64_t> FrameLog::add(const Frame& frame, uint64_t hash) {
    if (!frame.text) {
        if (!graphics_seen_) {
            for (const Held& held : held_) {
                // Counts back from this frame: with index 0 at sequence 70, a line held at
                // sequence 68 gets -2.
                keep(static_cast<int64_t>(frame.index) - static_cast<int64_t>(frame.sequence - held.sequence), held.time,
                     held.hash);
            }
            held_.clear();
            graphics_seen_ = true;
        }
        graphics_number_ = static_cast<int64_t>(frame.index);
        graphics_sequence_ = frame.sequence;
    } else if (!graphics_seen_) {
        if (keep_lines_) held_.push_back({frame.sequence, frame.time, hash});
        return std::nullopt;
    }
    // For a graphics frame the distance is 0, so this is its own index.
    const int64_t number = graphics_number_ + static_cast<int64_t>(frame.sequence - graphics_sequence_);
    keep(number, frame.time, hash);
    return number;
}

void FrameLog::keep(int64_t number, double time, uint64_t hash) {
    if (keep_lines_) lines_ += digest_line(number, time, hash);
}
