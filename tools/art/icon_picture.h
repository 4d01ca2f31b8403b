// The program's icon, drawn from one of the show's pictures: its drawn part (every colour but the
// background, colour 0) centred on a transparent square. Where the icon is as large as that part
// or larger, whole pixels are enlarged by the largest whole multiple that fits, so the pixel art
// stays crisp; where it is smaller, each icon pixel is the average, in linear light, of the
// picture's pixels it covers, and as opaque as their drawn share of it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/host/png_io.h"

struct Icon {
    int size = 0;                  // width and height
    std::vector<uint32_t> pixels;  // size x size values 0xAARRGGBB, row after row
};

// picture: every pixel's index has an entry in its palette. A picture with nothing drawn gives a
// wholly transparent icon.
Icon icon_from_picture(const IndexedImage& picture, int size);
