// The digest of a run: one line per frame, so that two runs can be compared frame by frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A 64-bit hash of count pixels; equal pictures give equal hashes on every machine.
uint64_t frame_hash(const uint32_t* pixels, size_t count);

// frame_hash() of a picture taken in parts, as its rows are drawn: taken a row at a time between the
// rest of the show's work, the hashing hardly adds to it. The pixels taken must not change before
// finish(), which takes the rest.
class FrameHashInProgress {
public:
    FrameHashInProgress() { restart(); }
    void restart();                                         // nothing taken yet
    void take(const uint32_t* pixels, size_t count);        // the first count pixels are there now
    uint64_t finish(const uint32_t* pixels, size_t count);  // of all count, then restarted
private:
    uint64_t lanes_[8];
    size_t blocks_taken_;
};

// "NUMBER SECONDS HASH\n": the frame's number (negative before frame 0), its time with 6
// decimals, the hash in 16 hex digits.
std::string digest_line(int64_t number, double time, uint64_t hash);
