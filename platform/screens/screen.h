// A screen the show can be watched on. The live screen opens the first one of the list
// (screen_list.h) that can be had when the first frame comes, shows every frame on it, and closes
// it when the adapter leaves graphics mode. All of it is called on the show's thread.
#pragma once
#include <string>
#include <vector>

#include "platform/machine/frame_sink.h"

class Screen {
public:
    virtual ~Screen() = default;

    // Opens for frames like first; false, with a plain reason for the user, when it cannot.
    virtual bool open(const Frame& first, std::string& reason) = 0;
    virtual bool is_open() const = 0;
    virtual void show(const Frame& frame) = 0;  // hands the frame over; never waits for the display
    virtual void close() = 0;                   // the picture goes; a closed screen may open again

    // Keys typed into the screen itself (a window's), oldest first; moved out. A screen without keys
    // of its own leaves the keyboard to the terminal the program runs in.
    virtual bool has_own_keys() const { return false; }
    virtual std::vector<int> take_keys() { return {}; }

    // Lines for the terminal once the program has ended (the screenshots a window saved, say).
    virtual std::vector<std::string> closing_notes() { return {}; }
};
