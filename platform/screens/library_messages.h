// The window's libraries (SDL, and under it Xlib, Wayland and the OpenGL drivers) write notes of
// their own to standard error, which is the user's terminal: over the prompt, the show's text
// and the closing lines. They are kept out of it unless VINTRELL_SDL_MESSAGES is set (to
// anything but empty or "0"); then they come as the libraries write them, and SDL's own log
// settings (SDL_LOGGING) apply.
#pragma once

bool library_messages_wanted();

// While one lives, standard error goes nowhere, unless the messages are wanted: around setting up
// and closing down the window, where the libraries talk most. Everything the process writes
// there in the meantime is lost, so the show's thread is held while one lives (it waits for the
// window's thread then).
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;  // standard error as it was, or -1 when it was left alone
};

// SDL's own log, from any thread: dropped, or SDL's own output where the messages are wanted.
void route_sdl_log();
