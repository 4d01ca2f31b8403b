// The page's canvas as the adapter's screen: every frame, text mode's from the program's start and
// the show's graphics alike, goes to the page, which draws the newest finished one at each of its
// displays. The show's time is held to the page's clock: when a frame is due later, the program
// waits for the page's next display (page.h), so the browser stays responsive and the show keeps
// the adapter's own rate whatever the display's. Unpaced, for tests, it runs as fast as it can,
// letting the page draw and take keys a few dozen times a second.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine/frame_sink.h"
#include "platform/screens/frame_pacing.h"
#include "platform/web/frame_log.h"

class BrowserScreen : public FrameSink {
public:
    BrowserScreen(bool paced, bool keep_digest) : paced_(paced), log_(keep_digest) {}

    void frame_begins(uint64_t index, double time) override;
    void text_frame_begins(double time) override;
    void frame(const Frame& frame) override;
    bool wants_text_frames() const override { return true; }

    // The newest frame sharp-scaled to its aspect-correct size (as the window's screenshots are),
    // handed to the page to save.
    void save_screenshot();
    const FrameLog& log() const { return log_; }

private:
    void keep_time(double emulated);

    bool paced_;
    PacingAnchor anchor_;
    int restarts_ = 0;
    double last_display_ = 0.0;  // unpaced: the page clock's seconds at the last display
    FrameLog log_;
    int width_ = 0;
    int height_ = 0;
    double display_aspect_ = 4.0 / 3.0;
    std::vector<uint32_t> pixels_;  // the newest frame, 0x00RRGGBB
    std::vector<uint32_t> rgba_;    // the same as the canvas takes it
    uint64_t hash_ = 0;
    bool last_text_ = false;
};
