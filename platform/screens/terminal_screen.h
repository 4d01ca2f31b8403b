// The show in the terminal the program runs in: on the terminal's picture screen (its alternate
// screen), at most 35 pictures a second, from a thread of its own, so that a slow terminal (ssh,
// tmux) drops pictures and never slows the show.
#pragma once
#include <string>

#include "platform/screens/terminal_picture.h"
#include "platform/screens/threaded_screen.h"

constexpr int terminal_pictures_per_second = 35;

class TerminalScreen : public ThreadedScreen {
public:
    ~TerminalScreen() override { close(); }

    bool can_open(std::string& reason) const override;  // only on a terminal

private:
    bool begin(const ShownFrame& first, std::string& reason) override;
    void update(const ShownFrame& shown, bool fresh) override;
    void end() override;  // the terminal's own screen comes back as it was
    std::chrono::milliseconds wait_interval() const override { return std::chrono::milliseconds(50); }

    TerminalPicture picture_;
    std::string out_;
    int drawn_columns_ = 0;
    int drawn_rows_ = 0;
    unsigned seen_continues_ = 0;  // terminal_continues() as last seen
};
