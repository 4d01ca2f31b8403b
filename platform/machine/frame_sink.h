// Where the adapter's finished frames go: a window, a terminal, files, or nowhere.
#pragma once
#include <cstdint>

struct Frame {
    uint64_t index = 0;            // 0 is the first frame after the first graphics mode set-up
    double time = 0.0;             // emulated seconds at the start of the frame
    int width = 0;                 // pixels per row (320 for the show)
    int height = 0;                // pixel rows (200 for the show)
    int scan_lines = 0;            // displayed scan lines (400 for the show)
    const uint32_t* pixels = nullptr;  // width x height, 0x00RRGGBB: the first scan line of each row
    const uint32_t* lines = nullptr;   // width x scan_lines, 0x00RRGGBB: every displayed scan line, for a
                                       // sink that wants_scan_lines(); null for the others
    double display_aspect = 4.0 / 3.0; // shape of the whole picture on the monitor
    bool unchanged = false;            // pixels identical to the previous frame's
};

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void frame_begins(uint64_t index, double time) { (void)index; (void)time; }
    virtual void frame(const Frame& frame) = 0;
    virtual void display_off() {}  // the adapter went to text mode: no more frames until a mode set-up
    // A frame of text mode begins: nothing is drawn (the console is the screen), but the beam goes
    // on, so a sink that keeps the show in real time keeps pace by these as well.
    virtual void text_frame_begins(double time) { (void)time; }
    // Drawing the scan lines that no picture row shows costs about as much again; asked at set_sink().
    virtual bool wants_scan_lines() const { return false; }
};
