// What the scenes demand of each picture member: size, palette, colours, blank margins and rows.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "assets/font.h"
#include "assets/palette.h"

struct PictureRules {
    const char* member;  // the archive member's file name, e.g. "qir.map"
    int width;
    int height;
    const Palette* palette;
    std::vector<std::pair<int, int>> allowed;  // inclusive ranges of colour indices
    int side_margin;                           // columns of colour 0 every row needs at both ends
    int blank_bottom_rows;                     // rows at the bottom that must be all colour 0
};

const std::vector<PictureRules>& picture_rules();
const PictureRules* picture_rules_for(const std::string& member);  // null: not a picture member
std::array<bool, 256> allowed_colours(const PictureRules& rules);
std::string describe_allowed(const PictureRules& rules);  // "0, 2-63"

// The font's source: its glyphs (assets/font.h: count, blank glyph, slice width) side by side in
// one row, in glyph-number order, drawn in colour 0 and these shades.
constexpr int font_first_colour = 112;
constexpr int font_last_colour = 121;

constexpr int scroll_line_limit = 75;
