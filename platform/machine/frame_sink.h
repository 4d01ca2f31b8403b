// Where the adapter's finished frames go: a window, a terminal, files, or nowhere.
//
// Thread: a sink is called on the show's own thread, from inside the adapter: frame_begins(),
// frame(), rows_final() and text_frame_begins() during a read of Input Status #1, a sleep
// (advance_seconds) or a wait for a key (advance_frame), display_off() during the register write or
// BIOS mode set that leaves graphics mode, and wants_scan_lines(), wants_text_frames() and
// wants_rows() in set_sink(). The show stands still meanwhile, so a sink must not block long except
// to pace it. Nor may it drive the adapter, which is in the middle of its own work: no ports,
// memory, sleeps, set_sink() or reset(); the read-only queries are safe.
// Ending the program with process_exit() is allowed: it unwinds through the adapter.
// Lifetime: a Frame and its pointers are valid only during the frame() call. The adapter reuses its
// buffers and draws the next frame over them, so a sink that keeps a picture copies it.
//
// The calls, for every sink: frame_begins() as a graphics frame begins, text_frame_begins() as a
// text frame begins, frame() as a graphics frame ends. A sink that wants_text_frames() also gets
// frame() as a text frame ends, with text set, and never display_off(): its text frames follow
// the graphics ones without a gap. A frame whose mode changes, or whose sink changes, before its
// end is dropped: it began but never arrives.
//
// Numbering: sequence counts every frame begun since the adapter's reset, text or graphics,
// delivered or dropped, with or without a sink (0 the first). index counts graphics frames only,
// as delivered: 0 is the first graphics frame after the first graphics mode set-up, and it is the
// same in every run whatever the sink wants. A text frame's index is that of the next graphics
// frame. Frames lie (difference of their sequences) frames apart: a text frame before graphics
// frame 0 lies (its sequence - frame 0's sequence) frames from it, a negative number.
#pragma once
#include <cstdint>

struct Frame {
    uint64_t index = 0;            // graphics frames: 0 is the first after the first graphics mode set-up
    uint64_t sequence = 0;         // frames begun since reset, text or graphics
    double time = 0.0;             // emulated seconds at the start of the frame
    int width = 0;                 // pixels per row (320 for the show, 720 in text mode 3)
    int height = 0;                // pixel rows (200 for the show; in text mode every scan line: 400)
    int scan_lines = 0;            // displayed scan lines (400 for the show)
    const uint32_t* pixels = nullptr;  // width x height, 0x00RRGGBB: the first scan line of each row
    const uint32_t* lines = nullptr;   // width x scan_lines, 0x00RRGGBB: every displayed scan line, for a
                                       // sink that wants_scan_lines(); null for the others
    double display_aspect = 4.0 / 3.0; // shape of the whole picture on the monitor
    bool unchanged = false;            // pixels identical to the previous frame's
    bool text = false;                 // a frame of text mode, for a sink that wants_text_frames()
};

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void frame_begins(uint64_t index, double time) { (void)index; (void)time; }
    virtual void frame(const Frame& frame) = 0;
    // The adapter went to text mode: no more frames until a mode set-up. Not for a sink that wants
    // text frames.
    virtual void display_off() {}
    // A frame of text mode begins. Unless the sink wants text frames nothing is drawn (the console
    // is the screen), but the beam goes on, so a sink that keeps the show in real time keeps pace by
    // these as well.
    virtual void text_frame_begins(double time) { (void)time; }
    // Drawing the scan lines that no picture row shows costs about as much again; asked at set_sink().
    virtual bool wants_scan_lines() const { return false; }
    // Text-mode frames drawn and delivered like graphics frames; asked at set_sink().
    virtual bool wants_text_frames() const { return false; }
    // While a graphics frame is drawn, rows_final() after each of its pixel rows: the first rows
    // rows of pixels (width each) are those the frame will have, so that a sink can begin on them;
    // not for rows a frame shows as the one before showed them. Asked at set_sink().
    virtual bool wants_rows() const { return false; }
    virtual void rows_final(const uint32_t* pixels, int width, int rows) { (void)pixels; (void)width; (void)rows; }
};
