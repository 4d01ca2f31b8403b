/*
 * Holds each beginning frame back in keep_time until the page's clock reaches its emulated time,
 * then frame() converts, hashes and numbers the finished picture and offers it to the page. The
 * last picture stays in pixels_ and rgba_, so a repeated frame is offered again without new work.
 * save_screenshot scales from that same copy.
 */
#include "platform/web/browser_screen.h"

#include <emscripten.h>

#include "platform/host/picture_geometry.h"
#include "platform/host/sharp_scale.h"
#include "platform/screens/screenshot.h"
#include "platform/web/page.h"
#include "platform/host/frame_digest.h"

namespace {
// Unpaced, the page still gets a display this often: keys and the canvas stay alive.
constexpr double unpaced_display_interval = 0.05;  // seconds

double page_seconds() { return emscripten_get_now() / 1000.0; }

// Swaps red and blue and makes the pixel opaque, so that in little-endian memory the bytes run R,
// G, B, A: 0x00FF8000 becomes 0xFF0080FF, stored as FF 80 00 FF.
uint32_t canvas_pixel(uint32_t pixel) {
    return 0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

void to_canvas(const std::vector<uint32_t>& pixels, std::vector<uint32_t>& rgba) {
    rgba.resize(pixels.size());
    for (size_t k = 0; k < pixels.size(); ++k) rgba[k] = canvas_pixel(pixels[k]);
}
}  // namespace

void BrowserScreen::frame_begins(uint64_t, double time) { keep_time(time); }

void BrowserScreen::text_frame_begins(double time) { keep_time(time); }

void BrowserScreen::keep_time(double emulated) {
    if (!paced_) {
        if (page_seconds() - last_display_ >= unpaced_display_interval) {
            page_next_display();
            // Read again after the wait, so the interval runs from the display's end and not from
            // its request.
            last_display_ = page_seconds();
        }
        return;
    }
    // A display may come before the frame is due, so the delay is worked out afresh after each
    // one.
    for (;;) {
        const PacingAnchor before = anchor_;
        const double delay = pacing_delay(anchor_, emulated, page_seconds());
        // pacing_delay may move the anchor. Its first setting, when before.set is still false, is
        // not a restart and is not reported.
        if (before.set && anchor_.host != before.host) page_pace_restarted(++restarts_);
        if (delay <= 0.0) return;
        page_next_display();
    }
}

// Only a changed picture is hashed and copied again, as the capture tool hashes it.
void BrowserScreen::frame(const Frame& frame) {
    // A switch between text and graphics forces a fresh copy even if the frame is marked
    // unchanged.
    const bool repeats = frame.unchanged && !pixels_.empty() && frame.text == last_text_;
    if (!repeats) {
        const size_t size = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        pixels_.assign(frame.pixels, frame.pixels + size);
        to_canvas(pixels_, rgba_);
        hash_ = frame_hash(pixels_.data(), size);
        width_ = frame.width;
        height_ = frame.height;
        display_aspect_ = frame.display_aspect;
    }
    last_text_ = frame.text;
    const std::optional<int64_t> number = log_.add(frame, hash_);
    page_offer_frame(rgba_.data(), width_, height_, number.has_value(), number.value_or(0), hash_);
}

void BrowserScreen::save_screenshot() {
    // Before the first frame there is no picture to scale.
    if (pixels_.empty()) return;
    const PixelRect size = aspect_correct_size(screenshot_width, display_aspect_, 1);
    std::vector<uint32_t> scaled;
    sharp_scale(pixels_.data(), width_, height_, size.width, size.height, scaled);
    std::vector<uint32_t> rgba;
    to_canvas(scaled, rgba);
    page_save_picture(rgba.data(), size.width, size.height);
}
