// The program in a window (SDL2), text mode and graphics alike. The screen's thread owns the
// window: it shows the newest frame at each host refresh, follows resizing and fullscreen, takes
// screenshots (saying in its title for a moment what became of each) and collects the keys.
// Closing the window, or losing it or its display under the show, asks the program to stop
// (stop_request.h). It opens only on a driver that shows a real window: X11 or Wayland for the
// displays named, or the one SDL_VIDEODRIVER names.
#pragma once
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/program_options.h"
#include "platform/screens/threaded_screen.h"

union SDL_Event;
class WindowPresenter;
class X11LossWatch;

class WindowScreen : public ThreadedScreen {
public:
    // Starting as the options say (fullscreen, scale, whole multiples only); the rest of them is
    // not the window's.
    explicit WindowScreen(const ScreenOptions& options = ScreenOptions());
    ~WindowScreen() override;

    bool wants_text_frames() const override { return true; }
    bool has_own_keys() const override { return true; }
    std::vector<int> take_keys() override;
    std::vector<std::string> closing_notes() override;  // "Screenshot: NAME" for each one taken

    // The screenshots taken so far: each file's name, or why it could not be saved.
    std::vector<std::string> screenshots();

private:
    bool begin(const ShownFrame& first, std::string& reason) override;  // only where a display answers
    bool open_window(const ShownFrame& first, std::string& reason);
    void update(const ShownFrame& shown, bool fresh) override;
    void end() override;
    void close_window();
    std::chrono::milliseconds wait_interval() const override { return std::chrono::milliseconds(8); }
    bool handle(const SDL_Event& event, const ShownFrame& shown);
    void take_screenshot(const ShownFrame& shown);

    const ScreenOptions options_;
    std::unique_ptr<X11LossWatch> x11_;
    std::unique_ptr<WindowPresenter> presenter_;
    std::mutex mutex_;
    std::deque<int> keys_;
    std::vector<std::string> screenshots_;
    // A screenshot's outcome shows in the title for a moment; the title it replaced comes back.
    std::string title_before_note_;
    std::chrono::steady_clock::time_point title_note_ends_;
    bool title_note_shown_ = false;
};
