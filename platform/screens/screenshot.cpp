/*
 * Saves a frame as a PNG in three steps: find an unused name, scale the picture to the fixed
 * width, write the file. An empty return value means failure, with error set.
 */
#include "platform/screens/screenshot.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/host/picture_geometry.h"
#include "platform/host/sharp_scale.h"
#include "platform/host/png_io.h"

std::string screenshot_file_name(const std::tm& local_time, int attempt) {
    // The stamp takes 17 characters and a terminator for a four-digit year.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local_time);
    std::string name = std::string("vintrell-") + stamp;
    if (attempt > 1) {
        name += "-" + std::to_string(attempt);
    }
    return name + ".png";
}

std::string save_screenshot(const ShownFrame& frame, std::string& error) {
    if (frame.pixels.empty()) {
        error = "no picture to save yet";
        return "";
    }
    const std::time_t now = std::time(nullptr);
    std::tm local_time{};
    localtime_r(&now, &local_time);
    std::string name;
    struct stat existing;
    // The empty name forces a first pass; after that the loop runs while the name exists, so a
    // second shot within one second ends in "-2".
    for (int attempt = 1; name.empty() || stat(name.c_str(), &existing) == 0; ++attempt) {
        name = screenshot_file_name(local_time, attempt);
    }
    const PixelRect size = aspect_correct_size(screenshot_width, frame.display_aspect, 1);
    std::vector<uint32_t> scaled;
    sharp_scale(frame.pixels.data(), frame.width, frame.height, size.width, size.height, scaled);
    if (!png_write_rgb(name, size.width, size.height, scaled.data(), error)) {
        return "";
    }
    return name;
}
