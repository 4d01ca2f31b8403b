// Shared set-up for the adapter model's tests: the library's tweaked modes written register by
// register, a sink that keeps copies of the frames, and raster waits.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine/bios.h"
#include "platform/machine/frame_sink.h"
#include "platform/machine/ports.h"
#include "platform/machine/vga_adapter.h"
#include "platform/machine/video_memory.h"
#include "support/fresh_machine.h"

namespace adapter_test {

struct RecordedFrame {
    uint64_t index;
    uint64_t sequence;
    bool text;
    double time;
    int width;
    int height;
    int scan_lines;
    bool unchanged;
    double display_aspect;
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> lines;

    uint32_t line_pixel(int x, int line) const { return lines[static_cast<size_t>(line) * width + x]; }
    uint32_t pixel(int x, int row) const { return pixels[static_cast<size_t>(row) * width + x]; }
};

class RecordingSink : public FrameSink {
public:
    void frame_begins(uint64_t index, double time) override { begins.push_back({index, time}); }
    void frame(const Frame& frame) override {
        frames.push_back({frame.index, frame.sequence, frame.text, frame.time, frame.width, frame.height,
                          frame.scan_lines, frame.unchanged, frame.display_aspect, {}, {}});
        if (!keep_pictures) return;
        frames.back().pixels.assign(frame.pixels, frame.pixels + frame.width * frame.height);
        if (frame.lines) frames.back().lines.assign(frame.lines, frame.lines + frame.width * frame.scan_lines);
    }
    void display_off() override { ++display_offs; }
    void text_frame_begins(double time) override { text_begins.push_back(time); }
    bool wants_scan_lines() const override { return scan_lines; }
    bool wants_text_frames() const override { return text_frames; }

    struct Begin {
        uint64_t index;
        double time;
    };
    std::vector<Begin> begins;
    std::vector<RecordedFrame> frames;
    std::vector<double> text_begins;
    int display_offs = 0;
    bool keep_pictures = true;  // off for tests of many frames' timing
    bool scan_lines = true;     // asked at set_sink(): off, the frames have their picture rows only
    bool text_frames = false;   // asked at set_sink()
};

// The CRTC lists of the library's modes, as (index, value) pairs.
inline const std::vector<std::pair<uint8_t, uint8_t>> crtc_h320 = {
    {0x00, 0x5F}, {0x01, 0x4F}, {0x02, 0x50}, {0x03, 0x82}, {0x04, 0x54}, {0x05, 0x80}};
inline const std::vector<std::pair<uint8_t, uint8_t>> crtc_h360 = {
    {0x00, 0x6B}, {0x01, 0x59}, {0x02, 0x5A}, {0x03, 0x8E}, {0x04, 0x5E}, {0x05, 0x8A}};
inline const std::vector<std::pair<uint8_t, uint8_t>> crtc_v400 = {
    {0x06, 0xBF}, {0x07, 0x1F}, {0x10, 0x9C}, {0x11, 0x8E}, {0x12, 0x8F}, {0x15, 0x96}, {0x16, 0xB9}};
inline const std::vector<std::pair<uint8_t, uint8_t>> crtc_v480 = {
    {0x06, 0x0D}, {0x07, 0x3E}, {0x10, 0xEA}, {0x11, 0x8C}, {0x12, 0xDF}, {0x15, 0xE7}, {0x16, 0x06}};
inline const std::vector<std::pair<uint8_t, uint8_t>> crtc_single_scan = {{0x09, 0x40}, {0x14, 0x00}, {0x17, 0xE3}};
inline const std::vector<std::pair<uint8_t, uint8_t>> crtc_double_scan = {{0x09, 0x41}, {0x14, 0x00}, {0x17, 0xE3}};

inline void write_crtc(uint8_t index, uint8_t value) { outw(0x3D4, static_cast<uint16_t>(value << 8 | index)); }

inline uint8_t read_crtc(uint8_t index) {
    outb(0x3D4, index);
    return inb(0x3D5);
}

// The library's mode set-up for mode 0 to 7 with a virtual width, memory left as the BIOS cleared it.
inline void set_up_mode(int mode, uint16_t virtual_width) {
    BiosRegisters regs;
    regs.ax = 0x0013;
    bios_video(regs);
    outw(0x3C4, 0x0604);
    outw(0x3C4, 0x0100);
    outb(0x3C2, static_cast<uint8_t>((mode >= 4 ? 0xE3 : 0x63) | ((mode & 2) ? 0x04 : 0x00)));
    outw(0x3C4, 0x0300);
    write_crtc(0x11, static_cast<uint8_t>(read_crtc(0x11) & 0x7F));
    for (const auto* list : {(mode & 2) ? &crtc_h360 : &crtc_h320, mode >= 4 ? &crtc_v480 : &crtc_v400,
                             (mode & 1) ? &crtc_single_scan : &crtc_double_scan})
        for (const auto& [index, value] : *list) write_crtc(index, value);
    write_crtc(0x13, static_cast<uint8_t>(virtual_width / 8));
    outw(0x3C4, 0x0F02);
}

// The show's mode: 320 x 200 shown of a 640 x 400 virtual screen.
inline void set_up_show_mode() { set_up_mode(0, 640); }

inline void wait_retrace_start() {
    while (inb(0x3DA) & 0x08) {}
    while (!(inb(0x3DA) & 0x08)) {}
}

inline void wait_hblank_start() {
    while (inb(0x3DA) & 0x01) {}
    while (!(inb(0x3DA) & 0x01)) {}
}

// The end of the given displayed scan line's active part, in the current frame or the next.
inline void wait_end_of_line(int line) {
    do wait_hblank_start();
    while (vga_adapter.scan_line() != line);
}

// The start of the given displayed scan line's active part, from an instant the status port has shown.
inline void wait_start_of_line(int line) {
    while ((inb(0x3DA) & 0x01) || vga_adapter.scan_line() != line) {}
}

// The start of the next frame's scan line 0; the frame before has been delivered.
inline void wait_frame_start() { wait_start_of_line(0); }

// The start of the first frame after a mode set-up.
inline void wait_first_frame() {
    wait_retrace_start();
    wait_frame_start();
}

inline void set_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    outb(0x3C8, index);
    outb(0x3C9, red);
    outb(0x3C9, green);
    outb(0x3C9, blue);
}

// Pixel (x, y) of the unchained screen with the given bytes per line, through the Map Mask.
inline void put_pixel(int x, int y, int bytes_per_line, uint8_t colour) {
    outw(0x3C4, static_cast<uint16_t>((1 << (x & 3)) << 8 | 0x02));
    vmem_write(static_cast<uint16_t>(y * bytes_per_line + x / 4), colour);
}

// The machine from power-on, its frames recorded; FreshMachine takes the sink away again.
class AdapterTest : public FreshMachine {
protected:
    void SetUp() override {
        FreshMachine::SetUp();
        vga_adapter.set_sink(&sink);
    }

    RecordingSink sink;
};

}  // namespace adapter_test
