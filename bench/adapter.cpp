// Costs of the adapter model: scan-out per frame, in the show's graphics mode and in text mode 3,
// also as multiples of real time (times_real_time: the emulated time of the frames over the time
// they took); port and video-memory calls.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/machine/bios.h"
#include "platform/machine/frame_sink.h"
#include "platform/machine/ports.h"
#include "platform/machine/vga_adapter.h"
#include "platform/machine/video_memory.h"

namespace {

// The show's mode: 320 x 200 of a 640 x 400 unchained screen, double scanned, filled with a pattern
// of pixel values, all with the given bits set (1: odd values only).
void set_up_show_mode(uint8_t set_bits = 0x00) {
    vga_adapter.reset();
    BiosRegisters regs;
    regs.ax = 0x0013;
    bios_video(regs);
    outw(0x3C4, 0x0604);
    outw(0x3C4, 0x0100);
    outb(0x3C2, 0x63);
    outw(0x3C4, 0x0300);
    outb(0x3D4, 0x11);
    outb(0x3D5, static_cast<uint8_t>(inb(0x3D5) & 0x7F));
    const uint8_t crtc[][2] = {{0x00, 0x5F}, {0x01, 0x4F}, {0x02, 0x50}, {0x03, 0x82}, {0x04, 0x54}, {0x05, 0x80},
                               {0x06, 0xBF}, {0x07, 0x1F}, {0x10, 0x9C}, {0x11, 0x8E}, {0x12, 0x8F}, {0x15, 0x96},
                               {0x16, 0xB9}, {0x09, 0x41}, {0x14, 0x00}, {0x17, 0xE3}, {0x13, 80}};
    for (const auto& pair : crtc) outw(0x3D4, static_cast<uint16_t>(pair[1] << 8 | pair[0]));
    for (int k = 0; k < 4; ++k) {
        outw(0x3C4, static_cast<uint16_t>((1 << k) << 8 | 0x02));
        for (int a = 0; a < 65536; ++a)
            vmem_write(static_cast<uint16_t>(a), static_cast<uint8_t>((a * 7 + k * 61) | set_bits));
    }
    outw(0x3C4, 0x0F02);
}

// Mode 3 as the BIOS leaves it, every cell written: characters of the whole set in every colour.
void set_up_text_mode() {
    vga_adapter.reset();
    BiosRegisters regs;
    regs.ax = 0x0003;
    bios_video(regs);
    for (uint16_t cell = 0; cell < 2000; ++cell)
        far_write16(text_segment, static_cast<uint16_t>(cell * 2), static_cast<uint16_t>((cell * 37 % 128) << 8 | (cell % 223 + 32)));
}

// The emulated time that passes from its making to report(), as a multiple of the wall time.
class RealTimeCount {
public:
    RealTimeCount() : emulated_(vga_adapter.now()), wall_(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state) const {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
        state.counters["times_real_time"] = (vga_adapter.now() - emulated_) / wall;
    }

private:
    double emulated_;
    std::chrono::steady_clock::time_point wall_;
};

void wait_retrace() {
    while (inb(0x3DA) & 0x08) {}
    while (!(inb(0x3DA) & 0x08)) {}
}

class PictureSink : public FrameSink {
public:
    void frame(const Frame&) override {}
};

class KeepingSink : public PictureSink {
public:
    bool wants_scan_lines() const override { return true; }
};

class TextSink : public PictureSink {
public:
    bool wants_text_frames() const override { return true; }
};

// Every DAC entry changes, as in a fade, once per frame.
void change_whole_palette(uint8_t level) {
    outb(0x3C8, 0);
    for (int entry = 0; entry < 256; ++entry) {
        const auto component = static_cast<uint8_t>((entry + level) & 0x3F);
        outb(0x3C9, component);
        outb(0x3C9, component);
        outb(0x3C9, component);
    }
}

// A frame in which every line must be drawn anew: the whole palette changes at each retrace. The
// first argument is the panning value (0-7, half pixels), the second whether the sink keeps every
// scan line.
void BM_FrameRedrawn(benchmark::State& state) {
    set_up_show_mode();
    PictureSink picture;
    KeepingSink keeping;
    vga_adapter.set_sink(state.range(1) ? &keeping : &picture);
    outb(0x3C0, 0x33);
    outb(0x3C0, static_cast<uint8_t>(state.range(0)));
    uint8_t level = 0;
    const RealTimeCount real_time;
    for (auto _ : state) {
        wait_retrace();
        change_whole_palette(++level);
    }
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel(std::string("per frame") + (state.range(1) ? ", every scan line kept" : ", picture rows"));
}
BENCHMARK(BM_FrameRedrawn)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({4, 0})->Args({5, 0})->Args({6, 0})->Args({7, 0})
    ->Args({0, 1})->Args({2, 1});

// A frame whose lines only moved, as a scroller's do: the start address moves on a byte at each
// retrace, through the 80 bytes of a 320-pixel half and back. With the argument 1 the clock that
// comes in at the right edge is also written on every row, as the scroller writes its new slice.
void BM_FrameScrolled(benchmark::State& state) {
    set_up_show_mode();
    PictureSink picture;
    vga_adapter.set_sink(&picture);
    uint16_t start = 0;
    uint8_t colour = 0;
    const RealTimeCount real_time;
    for (auto _ : state) {
        wait_retrace();
        start = static_cast<uint16_t>((start + 1) % 80);
        outw(0x3D4, static_cast<uint16_t>(start << 8 | 0x0D));
        if (state.range(0)) {
            ++colour;
            for (int row = 0; row < 200; ++row) vmem_write(static_cast<uint16_t>(row * 160 + start + 79), colour);
        }
    }
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel(state.range(0) ? "per frame, the new column written" : "per frame");
}
BENCHMARK(BM_FrameScrolled)->Arg(0)->Arg(1);

// A frame after a change of a DAC entry that no pixel shows: the screen holds odd values only, and
// entry 0 changes at each retrace.
void BM_FrameUnusedColourChanged(benchmark::State& state) {
    set_up_show_mode(0x01);
    PictureSink picture;
    vga_adapter.set_sink(&picture);
    uint8_t level = 0;
    const RealTimeCount real_time;
    for (auto _ : state) {
        wait_retrace();
        level = static_cast<uint8_t>((level + 1) & 0x3F);
        outb(0x3C8, 0);
        outb(0x3C9, level);
        outb(0x3C9, level);
        outb(0x3C9, level);
    }
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel("per frame");
}
BENCHMARK(BM_FrameUnusedColourChanged);

// A frame in which 300 scattered pixels are written, as falling snow does: only their clocks are
// drawn anew.
void BM_FramePlotted(benchmark::State& state) {
    set_up_show_mode();
    PictureSink picture;
    vga_adapter.set_sink(&picture);
    uint16_t offset = 0;
    const RealTimeCount real_time;
    for (auto _ : state) {
        wait_retrace();
        for (int i = 0; i < 300; ++i) {
            offset = static_cast<uint16_t>((offset + 7919) % 64000);
            outw(0x3C4, static_cast<uint16_t>((1 << (i & 3)) << 8 | 0x02));
            vmem_write(offset, static_cast<uint8_t>(i));
        }
    }
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel("per frame");
}
BENCHMARK(BM_FramePlotted);

// A frame with nothing written since the previous one.
void BM_FrameUnchanged(benchmark::State& state) {
    set_up_show_mode();
    PictureSink picture;
    vga_adapter.set_sink(&picture);
    wait_retrace();
    wait_retrace();
    const RealTimeCount real_time;
    for (auto _ : state) wait_retrace();
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel("per frame");
}
BENCHMARK(BM_FrameUnchanged);

// The same three in text mode, 720 x 400 dots: every cell drawn anew (a DAC entry changes at
// each retrace); a line of 80 cells written, as the console types; nothing written.
void BM_TextFrameRedrawn(benchmark::State& state) {
    set_up_text_mode();
    TextSink text;
    vga_adapter.set_sink(&text);
    uint8_t level = 0;
    const RealTimeCount real_time;
    for (auto _ : state) {
        wait_retrace();
        outb(0x3C8, 1);
        outb(0x3C9, level);
        outb(0x3C9, level);
        outb(0x3C9, ++level);
    }
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel("per frame");
}
BENCHMARK(BM_TextFrameRedrawn);

void BM_TextFrameTyped(benchmark::State& state) {
    set_up_text_mode();
    TextSink text;
    vga_adapter.set_sink(&text);
    uint16_t cell = 0;
    const RealTimeCount real_time;
    for (auto _ : state) {
        wait_retrace();
        for (int i = 0; i < 80; ++i, cell = static_cast<uint16_t>((cell + 1) % 2000))
            far_write16(text_segment, static_cast<uint16_t>(cell * 2), static_cast<uint16_t>(0x0700 | ('a' + i % 26)));
    }
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel("per frame");
}
BENCHMARK(BM_TextFrameTyped);

void BM_TextFrameUnchanged(benchmark::State& state) {
    set_up_text_mode();
    TextSink text;
    vga_adapter.set_sink(&text);
    wait_retrace();
    wait_retrace();
    const RealTimeCount real_time;
    for (auto _ : state) wait_retrace();
    real_time.report(state);
    vga_adapter.set_sink(nullptr);
    state.SetLabel("per frame");
}
BENCHMARK(BM_TextFrameUnchanged);

// A whole-second sleep: 70 frames, nothing written.
void BM_SleepOneSecond(benchmark::State& state) {
    set_up_show_mode();
    PictureSink picture;
    vga_adapter.set_sink(&picture);
    for (auto _ : state) vga_adapter.advance_seconds(1);
    vga_adapter.set_sink(nullptr);
}
BENCHMARK(BM_SleepOneSecond);

void BM_PortWriteWord(benchmark::State& state) {
    set_up_show_mode();
    uint16_t mask = 0;
    for (auto _ : state) {
        outw(0x3C4, static_cast<uint16_t>(((mask++ & 0x0F) << 8) | 0x02));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PortWriteWord);

void BM_PortReadStatus(benchmark::State& state) {
    set_up_show_mode();
    for (auto _ : state) benchmark::DoNotOptimize(inb(0x3DA));
    state.SetLabel("the clock runs on to the next change at each read");
}
BENCHMARK(BM_PortReadStatus);

void BM_PortReadDac(benchmark::State& state) {
    set_up_show_mode();
    for (auto _ : state) benchmark::DoNotOptimize(inb(0x3C9));
}
BENCHMARK(BM_PortReadDac);

void BM_MemoryWrite(benchmark::State& state) {
    set_up_show_mode();
    outw(0x3C4, static_cast<uint16_t>(state.range(0) << 8 | 0x02));
    uint16_t offset = 0;
    for (auto _ : state) {
        vmem_write(offset, static_cast<uint8_t>(offset));
        offset = static_cast<uint16_t>(offset + 97);
        benchmark::ClobberMemory();
    }
    state.SetLabel("map mask " + std::to_string(state.range(0)));
}
BENCHMARK(BM_MemoryWrite)->Arg(0x01)->Arg(0x0F);

void BM_MemoryRead(benchmark::State& state) {
    set_up_show_mode();
    uint16_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vmem_read(offset));
        offset = static_cast<uint16_t>(offset + 97);
    }
}
BENCHMARK(BM_MemoryRead);

}  // namespace
