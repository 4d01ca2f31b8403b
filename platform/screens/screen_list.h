// The screens in the order they are tried: the show goes on the first one that opens.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/program_options.h"
#include "platform/screens/screen.h"

struct ScreenChoice {
    const char* name;                   // "window", "terminal", "unseen": the options' names
    std::function<std::unique_ptr<Screen>()> make;
};

// Made as the options say: only the screen they choose, when they choose one.
std::vector<ScreenChoice> screen_list(const ScreenOptions& options);
