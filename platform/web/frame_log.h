// The page's frames numbered as vintrell-capture numbers them, and, for tests, the lines its
// --digest would write for them, so that the page and the native program compare frame by frame.
// Graphics frames have their index; a text frame after frame 0 lies its sequence's distance from
// the graphics frame before it; those before frame 0 are numbered back from it once it comes
// (frame_sink.h), so their lines are held until then.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/frame_sink.h"

class FrameLog {
public:
    explicit FrameLog(bool keep_lines) : keep_lines_(keep_lines) {}

    // The frame's number, once it is known; with keep_lines, its digest line is kept.
    std::optional<int64_t> add(const Frame& frame, uint64_t hash);

    const std::string& lines() const { return lines_; }  // in frame order, those known so far

private:
    struct Held {
        uint64_t sequence;
        double time;
        uint64_t hash;
    };
    void keep(int64_t number, double time, uint64_t hash);

    bool keep_lines_;
    bool graphics_seen_ = false;
    int64_t graphics_number_ = 0;
    uint64_t graphics_sequence_ = 0;
    std::vector<Held> held_;
    std::string lines_;
};
