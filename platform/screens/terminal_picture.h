// The adapter's picture as terminal text: each character cell shows two pixels, one above the
// other, as a half block in 24-bit colour. Only the cells that changed since the last picture
// are written again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/picture_geometry.h"

class TerminalPicture {
public:
    // Appends to out what turns the terminal's screen (columns x rows cells) into this picture:
    // scaled to fit with its aspect kept, the rest black.
    void draw(const uint32_t* pixels, int width, int height, double aspect, int columns, int rows,
              std::string& out);

    // Where the picture lies, in columns and half-rows (two to a cell).
    static PixelRect placement(double aspect, int columns, int rows);

private:
    void resample(const uint32_t* pixels, int width, int height, const PixelRect& place);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint32_t> wanted_;  // two colours per cell, upper then lower, every cell
    std::vector<uint32_t> shown_;   // the same for what the screen shows
};
