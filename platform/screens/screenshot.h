// Screenshots: the shown frame sharp-scaled to its aspect-correct size, saved as PNG.
#pragma once
#include <ctime>
#include <string>

#include "platform/screens/frame_mailbox.h"

// Every screenshot is this wide at its aspect, text mode's and the show's alike: 1280 x 960 at 4:3.
constexpr int screenshot_width = 1280;

// "vintrell-YYYY-MM-DD-HHMMSS.png", with "-N" before the extension for the Nth of one second.
std::string screenshot_file_name(const std::tm& local_time, int attempt);

// Saves frame in the current directory under the first free name for the present time; the
// name on success, else an empty string with the reason in error.
std::string save_screenshot(const ShownFrame& frame, std::string& error);
