// Costs of showing and recording frames: sharp scaling, the frame hash, the terminal picture.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/host/frame_digest.h"
#include "platform/host/sharp_scale.h"
#include "platform/screens/terminal_picture.h"

namespace {

// A picture with detail everywhere, moved on by step so that nothing can be reused.
std::vector<uint32_t> busy_picture(int step) {
    std::vector<uint32_t> pixels(320 * 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint32_t level = static_cast<uint32_t>((x * 7 + y * 13 + step) & 0xFF);
            pixels[static_cast<size_t>(y * 320 + x)] = level << 16 | (255 - level) << 8 | (level ^ 0x5A);
        }
    }
    return pixels;
}

void sharp_scale_to(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::vector<uint32_t> pixels = busy_picture(0);
    std::vector<uint32_t> scaled;
    for (auto _ : state) {
        sharp_scale(pixels.data(), 320, 200, width, height, scaled);
        benchmark::DoNotOptimize(scaled.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(sharp_scale_to)->Args({960, 720})->Args({1280, 960})->Args({1920, 1440});

void frame_hash_320x200(benchmark::State& state) {
    const std::vector<uint32_t> pixels = busy_picture(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame_hash(pixels.data(), pixels.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size() * 4));
}
BENCHMARK(frame_hash_320x200);

// A terminal of 160 x 50 cells; every picture differs from the one before everywhere.
void terminal_picture_changing(benchmark::State& state) {
    const std::vector<uint32_t> pictures[2] = {busy_picture(0), busy_picture(64)};
    TerminalPicture terminal;
    std::string out;
    size_t written = 0;
    int which = 0;
    for (auto _ : state) {
        out.clear();
        terminal.draw(pictures[which].data(), 320, 200, 4.0 / 3.0, 160, 50, out);
        written += out.size();
        which ^= 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(written));
}
BENCHMARK(terminal_picture_changing);

}  // namespace
