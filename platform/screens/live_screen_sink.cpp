/*
 * Drives one screen at a time from a list, with current_ as the shared position: refusals move it
 * forward and nothing moves it back. Graphics frames open a screen if needed, are shown, then wait
 * for their time; text frames are paced the same way through text_frame_begins().
 */
#include "platform/screens/live_screen_sink.h"

#include "platform/host/stop_request.h"

namespace {
// Text mode 3, as the adapter scans it out: 80 characters of 9 dots, 25 rows of 16 lines.
constexpr int text_mode_width = 720;
constexpr int text_mode_height = 400;
}  // namespace

LiveScreenSink::LiveScreenSink(const std::vector<ScreenChoice>& choices) : choices_(choices) {
    // screens_ and choices_ share their indices, which the refusal texts rely on.
    for (const ScreenChoice& choice : choices_) screens_.push_back(choice.make());
}

void LiveScreenSink::open_for_program() {
    static const std::vector<uint32_t> blank(text_mode_width * text_mode_height, 0);
    Frame first;
    first.width = text_mode_width;
    first.height = text_mode_height;
    first.scan_lines = text_mode_height;
    first.pixels = blank.data();
    first.text = true;
    open_first(first, true);
}

void LiveScreenSink::frame_begins(uint64_t, double) { stop_if_requested(); }

void LiveScreenSink::frame(const Frame& frame) {
    const bool opening = open_screen() == nullptr;
    if (opening) {
        open_first(frame, false);
    }
    Screen* screen = open_screen();
    // An unchanged frame is skipped, except on a screen opened just now, which has not been shown
    // it yet.
    if (screen != nullptr && (!frame.unchanged || opening)) {
        screen->show(frame);
    }
    // Runs even when no screen is open, so the program keeps its speed unseen.
    pacer_.wait_until(frame.time);
}

void LiveScreenSink::open_first(const Frame& first, bool text_screens_only) {
    for (; current_ < screens_.size(); ++current_) {
        // Stops here without advancing current_, so this screen keeps its turn for the first
        // graphics frame.
        if (text_screens_only && !screens_[current_]->wants_text_frames()) {
            return;
        }
        std::string reason;
        // Success leaves current_ in place, so a screen closed by display_off() is the first one
        // tried again.
        if (screens_[current_]->open(first, reason)) {
            return;
        }
        refusals_.push_back(choices_[current_].name + std::string(": ") + reason);
    }
}

void LiveScreenSink::text_frame_begins(double time) {
    stop_if_requested();
    pacer_.wait_until(time);
}

void LiveScreenSink::display_off() {
    if (Screen* screen = open_screen()) screen->close();
}

bool LiveScreenSink::wants_text_frames() const {
    return current_ < screens_.size() && screens_[current_]->is_open() && screens_[current_]->wants_text_frames();
}

Screen* LiveScreenSink::open_screen() {
    return current_ < screens_.size() && screens_[current_]->is_open() ? screens_[current_].get() : nullptr;
}

bool LiveScreenSink::screen_to_come(std::string& refusal) const {
    std::string last = refusals_.empty() ? std::string() : refusals_.back();
    for (size_t i = current_; i < screens_.size(); ++i) {
        std::string reason;
        // Asking can_open() neither opens a screen nor advances current_.
        if (screens_[i]->is_open() || screens_[i]->can_open(reason)) {
            return true;
        }
        last = choices_[i].name + std::string(": ") + reason;
    }
    refusal = last;
    return false;
}

std::vector<std::string> LiveScreenSink::closing_notes() {
    std::vector<std::string> notes;
    for (const auto& screen : screens_) {
        for (std::string& note : screen->closing_notes()) notes.push_back(std::move(note));
    }
    return notes;
}
