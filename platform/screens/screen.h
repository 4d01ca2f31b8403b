// A screen the program can be watched on. The live screen opens the first one of the list
// (screen_list.h) that can be had: one that shows text mode too (the window) as the program starts,
// for the whole program; another (the terminal) when the first graphics frame comes, and then it
// closes when the adapter leaves graphics mode. All of it is called on the show's thread.
#pragma once
#include <string>
#include <vector>

#include "platform/machine/frame_sink.h"

class Screen {
public:
    virtual ~Screen() = default;

    // Opens for frames like first; false, with a plain reason for the user, when it cannot.
    virtual bool open(const Frame& first, std::string& reason) = 0;
    // Whether it could open now, without opening it: false, with open()'s reason, where that can
    // be known ahead. A screen chosen alone is asked before the program runs, so that a refusal
    // comes before the warning.
    virtual bool can_open(std::string& /*reason*/) const { return true; }
    virtual bool is_open() const = 0;
    virtual void show(const Frame& frame) = 0;  // hands the frame over; never waits for the display
    virtual void close() = 0;                   // the picture goes; a closed screen may open again

    // Shows text-mode frames as well as graphics ones (frame_sink.h): the whole program, the
    // console's screens included. A screen that does not leaves text mode to the terminal.
    virtual bool wants_text_frames() const { return false; }

    // Keys typed into the screen itself (a window's), oldest first; moved out. A screen without keys
    // of its own leaves the keyboard to the terminal the program runs in.
    virtual bool has_own_keys() const { return false; }
    virtual std::vector<int> take_keys() { return {}; }

    // Lines for the terminal once the program has ended (the screenshots a window saved, say).
    virtual std::vector<std::string> closing_notes() { return {}; }
};
