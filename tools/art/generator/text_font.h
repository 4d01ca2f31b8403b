// The adapter's 8 x 16 text font for the 256 codes of code page 437, drawn from DejaVu Sans Mono
// in monochrome where a font serves and dot by dot for the line, block and shade characters; and
// the two files made of it: the table the machine is built with and a picture to review it by.
#pragma once
#include <string>

#include "platform/host/png_io.h"
#include "tools/art/generator/text_glyph.h"

TextFont draw_text_font();

// The machine's table of the font, from the repository's root.
constexpr const char* text_font_table_file = "platform/machine/rom_font_8x16.cpp";

// Draws the font and writes its table to text_font_table_file, from the current directory, and
// its preview to directory/rom_font_8x16.png; false with a message in error on failure.
bool write_text_font(const std::string& directory, std::string& error);

// The whole C++ source of the table file: rom_font_8x16, one glyph a line, each named in a comment.
std::string text_font_table(const TextFont& font);

// The 256 glyphs in a 16 x 16 grid of nine-dot cells, as the adapter shows them, and below it a
// few lines of sample text, all enlarged.
IndexedImage text_font_preview(const TextFont& font);
