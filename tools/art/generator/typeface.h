// Lettering drawn from an outline font file (FreeType), used only to make the art sources.
#pragma once
#include <string>

#include "tools/art/generator/field.h"

// The directory of the font files the art was drawn with, from the system's font packages.
std::string font_file(const std::string& name);  // e.g. "DejaVuSans-Bold.ttf"

// Coverage of text set at pixel_size, cropped to its ink; tracking adds samples between letters.
Field set_text(const std::string& font, const std::string& text, float pixel_size, float tracking = 0);
// The same text at the largest size whose ink fits within max_width x max_height samples.
Field set_text_to_fit(const std::string& font, const std::string& text, int max_width, int max_height,
                      float tracking_per_size = 0);
// One character in a cell of cell_width x cell_height samples with its baseline at baseline, at
// pixel_size, centred, widened by stretch but never beyond max_width samples (narrowed to it),
// and raised where it would come within foot samples of the cell's bottom.
Field set_glyph(const std::string& font, char character, float pixel_size, int cell_width, int cell_height,
                int baseline, float stretch, int max_width, int foot);
