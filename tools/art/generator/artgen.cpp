// Draws the art sources into a directory (the repository's art/ by default) as indexed PNGs
// that carry the show's palettes. Needs the outline fonts of the DejaVu font packages.
//   artgen [directory] [picture...]
// The picture rom_font_8x16 is the adapter's text font: its table goes to the machine's source,
// its preview to the directory (text_font.h).
#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "assets/palette.h"
#include "tools/art/generator/art_pictures.h"
#include "tools/art/generator/text_font.h"
#include "tools/art/show_palette.h"

int main(int argc, char** argv) {
    const std::string directory = argc > 1 ? argv[1] : "art";
    const std::vector<std::string> wanted(argv + (argc > 1 ? 2 : 1), argv + argc);
    struct Source {
        const char* file;
        IndexedImage (*draw)();
        const Palette* palette;
    };
    const Source sources[] = {
        {"qir.png", draw_logo, &logo_palette},        {"pres.png", draw_presents, &presents_palette},
        {"tree.png", draw_tree, &general_palette},     {"brelik.png", draw_title, &general_palette},
        {"ending.png", draw_ending, &general_palette}, {"font.png", draw_font_strip, &general_palette},
    };
    int status = 0;
    for (const Source& source : sources) {
        const std::string name = std::string(source.file).substr(0, std::string(source.file).find('.'));
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) {
            continue;
        }
        IndexedImage image = source.draw();
        image.palette = widened_palette(*source.palette);
        std::string error;
        if (!png_write_indexed(directory + "/" + source.file, image, error)) {
            std::cerr << "artgen: " << error << "\n";
            status = 1;
        }
    }
    // The machine's text font is no archive member: drawn only when named.
    std::string error;
    if (std::find(wanted.begin(), wanted.end(), "rom_font_8x16") != wanted.end() && !write_text_font(directory, error)) {
        std::cerr << "artgen: " << error << "\n";
        status = 1;
    }
    return status;
}
