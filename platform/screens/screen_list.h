// The screens in the order they are tried: the show goes on the first one that opens.
#pragma once
#include <memory>
#include <vector>

#include "platform/screens/screen.h"

struct ScreenChoice {
    const char* name;                   // "window", "terminal", "unseen"
    std::unique_ptr<Screen> (*make)();
};

const std::vector<ScreenChoice>& screen_list();
