/*
 * Makes a square icon from a palette picture. drawn_square finds the bounds of the pixels that are
 * not background and centres them on a square of palette indices; icon_from_picture then passes
 * that square to enlarge or reduce, depending on the size asked for. Both write into an icon that
 * starts fully transparent, so they simply skip what is not drawn.
 */
#include "tools/art/icon_picture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t background = 0;
constexpr uint32_t opaque = 0xFF000000u;

// The drawn part of a picture on a square: the palette index of each cell, or -1 where nothing is
// drawn.
struct Square {
    // Stays 0 when nothing is drawn. icon_from_picture must test for that before calling enlarge,
    // which divides by it.
    int side = 0;
    std::vector<int> cells;
};

Square drawn_square(const IndexedImage& picture) {
    // The bounds start inside out; right is still negative after the scan only if no drawn pixel
    // was found.
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixels[static_cast<size_t>(y) * picture.width + x] != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Square square;
    if (right < 0) {
        return square;
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    square.side = std::max(width, height);
    square.cells.assign(static_cast<size_t>(square.side) * square.side, -1);
    // An odd difference leaves the extra column on the right: width 7 on side 10 gives 1 free
    // column on the left and 2 on the right.
    const int x0 = (square.side - width) / 2;
    const int y0 = (square.side - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t index = picture.pixels[static_cast<size_t>(top + y) * picture.width + left + x];
            // Background pixels within the bounds keep their -1, so holes in the drawing remain
            // transparent.
            if (index != background) {
                square.cells[static_cast<size_t>(y0 + y) * square.side + x0 + x] = index;
            }
        }
    }
    return square;
}

uint32_t palette_colour(const IndexedImage& picture, int index) {
    const uint8_t* rgb = &picture.palette[static_cast<size_t>(index) * 3];
    return static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
}

// The sRGB decoding curve, from a level of 0 to 255 to light from 0 to 1. Averaging the encoded
// levels directly would make mixed pixels too dark.
double linear_light(uint32_t level) {
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The inverse of linear_light. The clamp absorbs small rounding errors at the ends; a linear value
// of 0.5 gives 188.
uint32_t encoded_level(double linear) {
    const double v = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

void enlarge(const IndexedImage& picture, const Square& square, Icon& icon) {
    // Integer division gives the largest whole multiple that fits, and the remainder becomes the
    // margin: side 20 in size 64 gives factor 3, 60 drawn pixels and a margin of 2.
    const int factor = icon.size / square.side;
    const int margin = (icon.size - factor * square.side) / 2;
    for (int y = 0; y < factor * square.side; ++y) {
        for (int x = 0; x < factor * square.side; ++x) {
            const int cell = square.cells[static_cast<size_t>(y / factor) * square.side + x / factor];
            if (cell >= 0) {
                icon.pixels[static_cast<size_t>(margin + y) * icon.size + margin + x] =
                    opaque | palette_colour(picture, cell);
            }
        }
    }
}

// How much of the cell [cell, cell + 1) the span [from, to) covers.
double overlap(int cell, double from, double to) {
    // A span that misses the cell would give a negative length, hence the floor of 0. Cell 2 and
    // the span from 1.5 to 2.25 overlap by 0.25.
    return std::max(0.0, std::min(to, cell + 1.0) - std::max(from, static_cast<double>(cell)));
}

void reduce(const IndexedImage& picture, const Square& square, Icon& icon) {
    // The width of one icon pixel measured in cells, above 1 here. With side 48 and size 32 it is
    // 1.5, so icon pixel 1 covers half of cell 1 and the whole of cell 2.
    const double step = static_cast<double>(square.side) / icon.size;
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            const double x_from = x * step, x_to = (x + 1) * step;
            const double y_from = y * step, y_to = (y + 1) * step;
            double drawn = 0;
            double light[3] = {0, 0, 0};
            // The test against side guards the last row, where rounding could push y_to slightly
            // past the square.
            for (int sy = static_cast<int>(y_from); sy < square.side && sy < y_to; ++sy) {
                for (int sx = static_cast<int>(x_from); sx < square.side && sx < x_to; ++sx) {
                    const int cell = square.cells[static_cast<size_t>(sy) * square.side + sx];
                    if (cell < 0) {
                        continue;
                    }
                    const double weight = overlap(sx, x_from, x_to) * overlap(sy, y_from, y_to);
                    const uint32_t colour = palette_colour(picture, cell);
                    for (int c = 0; c < 3; ++c) {
                        light[c] += weight * linear_light(colour >> (16 - 8 * c) & 0xFF);
                    }
                    drawn += weight;
                }
            }
            // Nothing drawn under this pixel: it stays transparent, and the division by drawn
            // below is avoided.
            if (drawn == 0) {
                continue;
            }
            // Opacity is the drawn area over the pixel's whole area: 1.125 out of 2.25 gives 128.
            uint32_t pixel = static_cast<uint32_t>(std::lround(drawn / (step * step) * 255)) << 24;
            for (int c = 0; c < 3; ++c) {
                // Dividing by the drawn area alone keeps a partly covered pixel at full colour;
                // its lower coverage shows only in the alpha.
                pixel |= encoded_level(light[c] / drawn) << (16 - 8 * c);
            }
            icon.pixels[static_cast<size_t>(y) * icon.size + x] = pixel;
        }
    }
}

}  // namespace

Icon icon_from_picture(const IndexedImage& picture, int size) {
    Icon icon;
    icon.size = size;
    icon.pixels.assign(static_cast<size_t>(size) * size, 0);
    const Square square = drawn_square(picture);
    if (square.side == 0) {
        return icon;
    }
    // At equal sizes enlarge works with factor 1 and copies the cells unchanged.
    if (size >= square.side) {
        enlarge(picture, square, icon);
    } else {
        reduce(picture, square, icon);
    }
    return icon;
}
