/*
 * Works out the picture's size and place in whole pixels. The whole-multiple sizes come from
 * aspect_correct_size(), which largest_scale_within() tries step by step; fit_whole_multiple()
 * centres the result, or hands over to fit_aspect() when one step is too large.
 */
#include "platform/host/picture_geometry.h"

#include <cmath>

PixelRect fit_aspect(int area_width, int area_height, double aspect) {
    PixelRect rect;
    // Written as a negation so that a NaN aspect is refused too; the rectangle is then all zeros.
    if (area_width <= 0 || area_height <= 0 || !(aspect > 0.0)) {
        return rect;
    }
    rect.width = area_width;
    rect.height = static_cast<int>(std::lround(area_width / aspect));
    // Full width is tried first, then full height: 1920 x 1080 at 4:3 would need 1440 rows, so it
    // becomes 1440 x 1080 at x = 240.
    if (rect.height > area_height) {
        rect.height = area_height;
        rect.width = static_cast<int>(std::lround(area_height * aspect));
    }
    rect.width = rect.width < 1 ? 1 : rect.width;
    rect.height = rect.height < 1 ? 1 : rect.height;
    rect.x = (area_width - rect.width) / 2;
    rect.y = (area_height - rect.height) / 2;
    return rect;
}

PixelRect aspect_correct_size(int width, double aspect, int scale) {
    PixelRect rect;
    rect.width = width * scale;
    rect.height = static_cast<int>(std::lround(rect.width / aspect));
    return rect;
}

int prescale_factor(int source, int target) {
    if (source <= 0 || target <= source) {
        return 1;
    }
    // Division rounded up: from 320 to 1000 gives 1319 / 320 = 4, and 1280 covers the 1000.
    return (target + source - 1) / source;
}

int comfortable_window_scale(int width, double aspect, int screen_width, int screen_height) {
    // Nine tenths of the usable area leaves room for title bar and borders.
    return largest_scale_within(width, aspect, static_cast<int>(screen_width * 0.9),
                                static_cast<int>(screen_height * 0.9));
}

int largest_scale_within(int width, double aspect, int area_width, int area_height) {
    if (width <= 0 || !(aspect > 0.0)) {
        return 1;
    }
    int scale = 1;
    for (;;) {
        const PixelRect next = aspect_correct_size(width, aspect, scale + 1);
        if (next.width > area_width || next.height > area_height) {
            return scale;
        }
        ++scale;
    }
}

PixelRect fit_whole_multiple(int area_width, int area_height, int width, double aspect) {
    PixelRect rect = aspect_correct_size(width, aspect, largest_scale_within(width, aspect, area_width, area_height));
    // largest_scale_within() answers 1 even when a single step does not fit, so the size is
    // checked again here.
    if (width <= 0 || rect.width > area_width || rect.height > area_height) {
        return fit_aspect(area_width, area_height, aspect);
    }
    rect.x = (area_width - rect.width) / 2;
    rect.y = (area_height - rect.height) / 2;
    return rect;
}
