// The machine's text font is the generator's drawing: the committed table must be exactly what
// artgen writes today, so that anyone can redraw it and no hand edit goes unnoticed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/generator/text_font.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TextFont, CommittedTableIsWhatTheGeneratorDraws) {
    std::ifstream in(std::string(VINTRELL_SOURCE_DIR) + "/" + text_font_table_file, std::ios::binary);
    ASSERT_TRUE(in) << text_font_table_file;
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string drawn = text_font_table(draw_text_font());
    const std::vector<std::string> committed_lines = lines_of(committed), drawn_lines = lines_of(drawn);
    for (size_t i = 0; i < std::min(committed_lines.size(), drawn_lines.size()); ++i) {
        ASSERT_EQ(committed_lines[i], drawn_lines[i]) << text_font_table_file << " line " << i + 1;
    }
    EXPECT_EQ(committed, drawn) << text_font_table_file << " differs in its length or line ends";
}

}  // namespace
