// Raster waits and direct CRTC writes for the scenes. The waits poll Input Status #1 with no
// time-out and the writes take effect at once; none of them keeps any state of its own, so each
// call depends only on the adapter's raster and registers at that moment.
#pragma once
#include <cstdint>

// Split line 200 gives line compare 400, which the 400-scan-line display never reaches.
constexpr int16_t no_split = 200;

// The window's y that keeps the last row of the 400-row virtual screen just above the split line,
// so that what lies there rides on top of the split region.
inline int16_t window_y_above_split(int16_t line) { return static_cast<int16_t>(400 - line); }

// Waits for the start of the next display-disabled interval: the next horizontal blanking, once
// per scan line. Called during vertical blanking it returns only at the end of the first displayed
// scan line of the next frame, since the display stays disabled until then.
void wait_hblank();
// Waits for the start of the next vertical retrace, once per frame; one already under way is
// waited out, so called during a retrace it returns a whole frame later.
void wait_vretrace();
// Waits for any vertical retrace under way to end, then as wait_hblank.
void wait_after_vretrace();
// Programs the split screen below pixel row line (0-200; no_split for none). No wait.
void set_split_line(int16_t line);
// Writes x + 320 * y, in 16 bits, as the display start address, high byte first. No wait.
void set_start_address(int16_t x, int16_t y);
