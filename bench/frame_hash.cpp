// The frame hash of one 320 x 200 frame in each way this build has of hashing its lanes, and as
// frame_hash() chooses: bytes per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/host/frame_digest.h"
#include "platform/host/frame_hash_lanes.h"

namespace {

// Multiplying by an odd number modulo 2^32 and keeping the low 24 bits gives different values for
// any indices below 2^24, so the 64000 pixels all differ and their top bytes are zero.
std::vector<uint32_t> frame_pixels() {
    std::vector<uint32_t> pixels(320 * 200);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    return pixels;
}

void frame_hash_chosen(benchmark::State& state) {
    const std::vector<uint32_t> pixels = frame_pixels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame_hash(pixels.data(), pixels.size()));
    }
    // One pass hashes 320 * 200 * 4 = 256000 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size() * sizeof pixels[0]));
}
BENCHMARK(frame_hash_chosen);

void frame_hash_way(benchmark::State& state, LaneHashingWay way) {
    // Checked before the way is called, since its instructions would fault on a processor without
    // them; the benchmark then reports an error instead of a speed.
    if (!way.runs_here) {
        state.SkipWithError("this processor lacks its instructions");
        return;
    }
    const std::vector<uint32_t> pixels = frame_pixels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame_hash_by(way.hash_lanes, pixels.data(), pixels.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size() * sizeof pixels[0]));
}

// Initialised before main runs, so the ways are registered by the time the benchmarks are chosen.
const bool registered = [] {
    for (const LaneHashingWay& way : lane_hashing_ways()) {
        benchmark::RegisterBenchmark((std::string("frame_hash_") + way.name).c_str(), frame_hash_way, way);
    }
    return true;
}();

}  // namespace
