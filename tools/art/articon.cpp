// Draws the program's icon at one size from a picture of the show's art (tools/art/icon_picture.h).
//   articon <source.png> <size> <output.png>
#include <iostream>
#include <string>

#include "tools/art/icon_picture.h"

namespace {
constexpr int largest_size = 1024;

int fail(const std::string& message) {
    std::cerr << "articon: " << message << "\n";
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: articon <source.png> <size> <output.png>\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string output = argv[3];
    size_t used = 0;
    int size = 0;
    // std::stoi throws on text without a number and on overflow. The exception can be dropped
    // because size is then still 0, which the range test refuses.
    try {
        size = std::stoi(argv[2], &used);
    } catch (const std::exception&) {
    }
    // Comparing lengths refuses trailing text: "12px" gives 12 but uses two of its four
    // characters.
    if (used != std::string(argv[2]).size() || size < 1 || size > largest_size) {
        return fail(std::string(argv[2]) + ": not a size from 1 to " + std::to_string(largest_size));
    }
    IndexedImage picture;
    std::string error;
    if (!png_read_indexed(source, picture, error)) {
        return fail(error);
    }
    // Each index needs three palette bytes, so index 15 needs at least 48. Checking them all here
    // means icon_from_picture gets only indices that have a colour.
    for (uint8_t index : picture.pixels) {
        if (static_cast<size_t>(index) * 3 + 3 > picture.palette.size()) {
            return fail(source + ": pixel index " + std::to_string(index) + " has no palette entry");
        }
    }
    const Icon icon = icon_from_picture(picture, size);
    if (!png_write_rgba(output, icon.size, icon.size, icon.pixels.data(), error)) {
        return fail(error);
    }
    return 0;
}
