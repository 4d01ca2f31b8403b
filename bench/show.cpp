// The whole show, headless, as a multiple of real time: through the capture tool with no output,
// with only the frame digest (as the tests and recordings run it), writing every frame as a PNG;
// and the snow scene alone without a sink.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/vga_adapter.h"
#include "scenes/raster.h"
#include "scenes/snow.h"
#include "vga/vga.h"

namespace {

std::string build_dir() {
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self(path, length > 0 ? static_cast<size_t>(length) : 0);
    return self.substr(0, self.rfind('/'));
}

// The capture tool's summary: "... N frames, E emulated seconds, W wall seconds, ...".
bool read_summary(const std::string& file, double* emulated, double* wall) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (in == nullptr) {
        return false;
    }
    unsigned long long frames = 0;
    const int fields = std::fscanf(in, "vintrell-capture: %llu frames, %lf emulated seconds, %lf wall seconds",
                                   &frames, emulated, wall);
    std::fclose(in);
    return fields == 3;
}

// The capture tool with the given outputs, as a multiple of real time: of the fastest run, which a
// shared machine's other work slowed least, and of the median one.
void whole_show(benchmark::State& state, const std::string& outputs) {
    const std::string dir = build_dir();
    // One file a benchmark process: benchmarks run side by side on other processors must not share it.
    const std::string summary = "/tmp/vintrell-bench-summary-" + std::to_string(getpid()) + ".txt";
    const std::string command = dir + "/vintrell-capture --answer y --time 1000000 --exe " + dir + "/vintrell " +
                                outputs + " </dev/null >/dev/null 2>" + summary;
    double emulated = 0;
    std::vector<double> walls;
    for (auto _ : state) {
        double wall = 0;
        if (std::system(command.c_str()) != 0 || !read_summary(summary, &emulated, &wall)) {
            state.SkipWithError("vintrell-capture did not run; build the show first");
            return;
        }
        walls.push_back(wall);
    }
    std::remove(summary.c_str());
    std::sort(walls.begin(), walls.end());
    const double median = walls[walls.size() / 2];
    state.counters["emulated_s"] = emulated;
    state.counters["wall_s"] = walls.front();
    state.counters["times_real_time"] = emulated / walls.front();
    state.counters["median_times_real_time"] = emulated / median;
}

void BM_WholeShowNoOutput(benchmark::State& state) { whole_show(state, ""); }
BENCHMARK(BM_WholeShowNoOutput)->Unit(benchmark::kSecond)->Iterations(5);

void BM_WholeShowDigest(benchmark::State& state) { whole_show(state, "--digest /dev/null"); }
BENCHMARK(BM_WholeShowDigest)->Unit(benchmark::kSecond)->Iterations(5);

// Every frame of the whole show as a PNG file, as `--png DIR --every 1` writes them.
void BM_WholeShowPngSequence(benchmark::State& state) {
    const std::string dir = build_dir();
    char pattern[] = "/tmp/vintrell-bench-png-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no directory for the frames");
        return;
    }
    const std::string frames = pattern;
    whole_show(state, "--png " + frames + " --every 1");
    std::system(("rm -rf " + frames).c_str());
}
BENCHMARK(BM_WholeShowPngSequence)->Unit(benchmark::kSecond)->Iterations(1);

// The scenes' own share: the snow scene on the show's archive, with nobody looking at the frames.
void BM_SnowSceneNoSink(benchmark::State& state) {
    if (archive_open((build_dir() + "/brelik.qir").c_str()) != 0) {
        state.SkipWithError("no brelik.qir beside the benchmark; build the show first");
        return;
    }
    clock_set_start_time(1000000);
    keyboard_set_pump(nullptr);
    double emulated = 0;
    double wall = 0;
    for (auto _ : state) {
        vga_adapter.reset();
        vga_init_mode(0, 640, 400, 1);
        vga_scroll_to(0, 0, 200);
        const auto start = std::chrono::steady_clock::now();
        const double before = vga_adapter.now();
        snow_scene();
        emulated = vga_adapter.now() - before;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    archive_close();
    state.counters["emulated_s"] = emulated;
    state.counters["times_real_time"] = emulated / wall;
}
BENCHMARK(BM_SnowSceneNoSink)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
