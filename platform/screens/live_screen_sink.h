// The adapter's frames on this machine's screen as they come: on the first screen of a list that
// opens (a window, else the terminal, else none). A screen that shows text mode too (the window)
// is opened before the program runs and shows all of it; the others open at the first graphics
// frame and close when the adapter leaves graphics. The show's time is held to the host's clock in
// graphics and in text mode alike, so a second's sleep takes a second whatever the adapter shows.
// A stop request is acted on as each frame begins (stop_request.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/frame_sink.h"
#include "platform/screens/frame_pacing.h"
#include "platform/screens/screen_list.h"

class LiveScreenSink : public FrameSink {
public:
    explicit LiveScreenSink(const std::vector<ScreenChoice>& choices);  // in the order to try

    // Once, before the adapter is given the sink: the screens at the head of the list that want
    // text frames are tried at once, on the blank text screen of an adapter just switched on; the
    // first that opens shows the whole program. When none does, the next one waits for graphics.
    void open_for_program();

    void frame_begins(uint64_t index, double time) override;
    void frame(const Frame& frame) override;
    void text_frame_begins(double time) override;
    void display_off() override;  // the screen's picture goes; the pace stays
    bool wants_text_frames() const override;  // when a screen is open for the whole program

    Screen* open_screen();  // the screen that shows the show now, or null
    // Once open_for_program() has run: whether a screen is open or one is still to be tried that
    // does not know ahead that it cannot open. When none is, false with the last reason, as
    // "NAME: REASON" (the whole list always has one: the unseen screen).
    bool screen_to_come(std::string& refusal) const;
    // "NAME: REASON" for each screen that could not open, in the order they were tried.
    const std::vector<std::string>& refusals() const { return refusals_; }
    std::vector<std::string> closing_notes();  // of every screen, once the program has ended

private:
    // From current_ on, the first screen that opens (of those that want text frames, when told);
    // each one that refuses leaves its reason.
    void open_first(const Frame& first, bool text_screens_only);

    std::vector<ScreenChoice> choices_;
    std::vector<std::unique_ptr<Screen>> screens_;
    size_t current_ = 0;  // the first screen that may still open: those before it could not
    std::vector<std::string> refusals_;
    FramePacer pacer_;
};
