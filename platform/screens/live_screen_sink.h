// The adapter's frames on this machine's screen as they come: in a window when one can be had,
// else in the terminal. The show's time is held to the host's clock in graphics and in text mode
// alike, so a second's sleep takes a second whatever the adapter shows.
#pragma once
#include <csignal>
#include <cstdint>

#include "platform/frame_sink.h"
#include "platform/screens/frame_pacing.h"
#include "platform/screens/terminal_screen.h"
#include "platform/screens/window_screen.h"

inline constexpr char show_stopped_line[] = "\r\n\nVintrell was stopped.\r\n";

class LiveScreenSink : public FrameSink {
public:
    // A window is tried when one is wanted; the terminal takes over when it is wanted and there
    // is no window.
    LiveScreenSink(bool window_wanted, bool terminal_wanted)
        : use_window_(window_wanted), use_terminal_(terminal_wanted) {}

    void frame_begins(uint64_t index, double time) override;
    void frame(const Frame& frame) override;
    void text_frame_begins(double time) override;
    void display_off() override;  // the window or the terminal's picture goes; the pace stays

    // The window was closed, or a signal asked the show to stop: the terminal's own screen
    // comes back, a short line says so, and the program ends as a shell reports a signal.
    void stop_if_asked();

    WindowScreen& window() { return window_; }

private:
    void open_screen(const Frame& first);

    bool use_window_;
    bool use_terminal_;
    WindowScreen window_;
    TerminalScreen terminal_;
    FramePacer pacer_;
};

// For a signal handler (async-signal-safe). While a screen shows the show, keeps the signal and
// returns true: the show stops at its next frame, within 1/70 s, once the screen's own thread has
// stopped, so that nothing is drawn on the restored terminal. With no screen showing, or at a
// second signal, returns false: the caller ends the program itself.
bool live_screen_ask_to_stop(int signal_number);
