// No screen at all: the show still plays in real time (the live screen's pacing), unseen. The last
// of the list, so it always opens.
#pragma once
#include "platform/screens/screen.h"

class UnseenScreen : public Screen {
public:
    bool open(const Frame&, std::string&) override { return open_ = true; }
    bool is_open() const override { return open_; }
    void show(const Frame&) override {}
    void close() override { open_ = false; }

private:
    bool open_ = false;
};
