// The checks that refuse art sources the show cannot use. Each returns the problems found, one
// sentence each, naming the place; empty means the source is sound.
#pragma once
#include <string>
#include <vector>

#include "tools/art/member_rules.h"
#include "platform/host/png_io.h"

std::vector<std::string> check_picture(const IndexedImage& image, const PictureRules& rules);
std::vector<std::string> check_font_strip(const IndexedImage& strip);
std::vector<std::string> check_scroll_text(const std::string& bytes);
