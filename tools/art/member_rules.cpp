#include "tools/art/member_rules.h"

const std::vector<PictureRules>& picture_rules() {
    // Margins: the wavy reveal draws each row over its previous place without erasing, and a row
    // moves by up to these many columns between two frames.  Bottom rows: the tree's last five
    // and the title's last row fall past the shown part of the virtual screen.
    static const std::vector<PictureRules> rules = {
        {"qir.map", 320, 140, &logo_palette, {{0, 0}, {2, 63}}, 8, 0},
        {"pres.map", 220, 50, &presents_palette, {{0, 0}, {4, 233}}, 26, 0},
        {"tree.map", 160, 130, &general_palette,
         {{0, 0}, {2, 2}, {4, 4}, {9, 9}, {11, 12}, {14, 15}, {31, 31}, {64, 69}, {77, 79},
          {87, 87}, {94, 94}, {97, 111}, {119, 119}, {210, 223}, {240, 240}},
         13, 5},
        {"brelik.map", 290, 35, &general_palette,
         {{0, 0}, {4, 4}, {6, 6}, {33, 47}, {62, 63}, {78, 79}, {87, 87}, {97, 111}, {222, 223},
          {232, 232}},
         0, 1},
        {"ending.map", 300, 85, &general_palette, {{0, 0}, {32, 42}, {112, 121}}, 0, 0},
    };
    return rules;
}

const PictureRules* picture_rules_for(const std::string& member) {
    for (const PictureRules& rules : picture_rules()) {
        if (member == rules.member) {
            return &rules;
        }
    }
    return nullptr;
}

std::array<bool, 256> allowed_colours(const PictureRules& rules) {
    std::array<bool, 256> allowed{};
    for (const auto& [first, last] : rules.allowed) {
        for (int i = first; i <= last; ++i) {
            allowed[static_cast<size_t>(i)] = true;
        }
    }
    return allowed;
}

std::string describe_allowed(const PictureRules& rules) {
    std::string text;
    for (const auto& [first, last] : rules.allowed) {
        text += (text.empty() ? "" : ", ") + std::to_string(first);
        if (last != first) {
            text += "-" + std::to_string(last);
        }
    }
    return text;
}
