// The digest of a run: one line per frame, so that two runs can be compared frame by frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A 64-bit hash of count pixels; equal pictures give equal hashes on every machine.
uint64_t frame_hash(const uint32_t* pixels, size_t count);

// "NUMBER SECONDS HASH\n": the frame's number (negative before frame 0), its time with 6
// decimals, the hash in 16 hex digits.
std::string digest_line(int64_t number, double time, uint64_t hash);
