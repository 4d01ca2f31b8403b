#include "platform/screens/live_screen_sink.h"

#include "platform/host/stop_request.h"

LiveScreenSink::LiveScreenSink(const std::vector<ScreenChoice>& choices) : choices_(choices) {
    for (const ScreenChoice& choice : choices_) screens_.push_back(choice.make());
}

void LiveScreenSink::frame_begins(uint64_t, double) { stop_if_requested(); }

void LiveScreenSink::frame(const Frame& frame) {
    const bool opening = open_screen() == nullptr;
    if (opening) {
        open_first(frame);
    }
    Screen* screen = open_screen();
    if (screen != nullptr && (!frame.unchanged || opening)) {
        screen->show(frame);
    }
    pacer_.wait_until(frame.time);
}

void LiveScreenSink::open_first(const Frame& first) {
    for (; current_ < screens_.size(); ++current_) {
        std::string reason;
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

Screen* LiveScreenSink::open_screen() {
    return current_ < screens_.size() && screens_[current_]->is_open() ? screens_[current_].get() : nullptr;
}

std::vector<std::string> LiveScreenSink::closing_notes() {
    std::vector<std::string> notes;
    for (const auto& screen : screens_) {
        for (std::string& note : screen->closing_notes()) notes.push_back(std::move(note));
    }
    return notes;
}
