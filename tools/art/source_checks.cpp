/*
 * Examines a decoded picture, a font strip or the raw bytes of the scroll text, and collects a
 * sentence for each fault it finds. The small helpers append to the list that the calling check
 * owns, so one run can show several faults of a source. A wrong picture size or strip width ends
 * its check at once, because the later steps take their rows and columns from it. Faults that tend
 * to repeat are folded together, by colour or by row, to keep the list short.
 */
#include "tools/art/source_checks.h"

#include <algorithm>
#include <array>

#include "assets/font.h"
#include "scenes/scroller.h"
#include "tools/art/show_palette.h"

namespace {

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Neither x nor y is checked, so callers keep both inside the image. The cast makes the product a
// size_t, as an int could be too small for it.
uint8_t pixel(const IndexedImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

// One message per offending colour, with its first place and how often it occurs.
void check_colours(const IndexedImage& image, const std::array<bool, 256>& allowed,
                   const std::string& allowed_text, std::vector<std::string>& problems) {
    std::array<int, 256> count{};
    std::array<int, 256> first{};
    // Walking from the last pixel to the first lets the final write to first[] be the lowest
    // index: colour 7 at indices 5 and 900 is set to 900, then to 5. The test comes before the
    // decrement, so the unsigned counter ends at 0, and an empty image runs no step.
    for (size_t i = image.pixels.size(); i-- > 0;) {
        const uint8_t colour = image.pixels[i];
        if (!allowed[colour]) {
            ++count[colour];
            first[colour] = static_cast<int>(i);
        }
    }
    for (int colour = 0; colour < 256; ++colour) {
        if (count[colour] > 0) {
            // An index becomes a place by remainder and quotient: index 645 in a picture 320 wide
            // is column 5, row 2.
            problems.push_back("colour " + std::to_string(colour) + " at " +
                               at(first[colour] % image.width, first[colour] / image.width) +
                               " (" + std::to_string(count[colour]) + " pixels) is outside the allowed " +
                               allowed_text);
        }
    }
}

// The colours a source uses must look in its own palette as the show will draw them.
void check_palette(const IndexedImage& image, const Palette& show, std::vector<std::string>& problems) {
    const std::vector<uint8_t> expected = widened_palette(show);
    std::array<bool, 256> used{};
    for (uint8_t colour : image.pixels) {
        used[colour] = true;
    }
    for (int colour = 0; colour < 256; ++colour) {
        if (!used[colour]) {
            continue;
        }
        const auto entry = static_cast<long>(3 * colour);
        // The length test has to come first, since it keeps std::equal from reading past a short
        // palette: with 48 bytes, colour 16 starts at 48 and 51 > 48, so it is reported without a
        // comparison.
        if (entry + 3 > static_cast<long>(image.palette.size()) ||
            !std::equal(expected.begin() + entry, expected.begin() + entry + 3, image.palette.begin() + entry)) {
            problems.push_back("palette entry " + std::to_string(colour) +
                               " differs from the show's palette");
        }
    }
}

// A note of how many more rows share a fault, so that one message stands for them all.
std::string more_rows(int rows) {
    // The count includes the row already described, so 5 rows give "(and 4 more rows)" and 1 gives
    // nothing.
    return rows > 1 ? " (and " + std::to_string(rows - 1) + " more rows)" : "";
}

// For a width of 320 and a margin of 8, columns 0 to 7 and 312 to 319 must be blank; a margin of 0
// asks for none.
void check_margins(const IndexedImage& image, int margin, std::vector<std::string>& problems) {
    int rows = 0;
    std::string first;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool in_margin = x < margin || x >= image.width - margin;
            if (in_margin && pixel(image, x, y) != 0) {
                if (rows++ == 0) {
                    first = "row " + std::to_string(y) + " has colour " + std::to_string(pixel(image, x, y)) +
                            " at column " + std::to_string(x) + ", inside the " + std::to_string(margin) +
                            " blank columns every row needs at both ends (the wavy reveal never erases)";
                }
                // Leaving the row at its first fault makes rows a count of rows, not of pixels.
                break;
            }
        }
    }
    if (rows > 0) {
        problems.push_back(first + more_rows(rows));
    }
}

// A first_row equal to the height checks nothing; it must not be negative, as pixel() does not
// test it.
void check_blank_rows(const IndexedImage& image, int first_row, const std::string& why,
                      std::vector<std::string>& problems) {
    int rows = 0;
    std::string first;
    for (int y = first_row; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (pixel(image, x, y) != 0) {
                if (rows++ == 0) {
                    first = "row " + std::to_string(y) + " must be blank (" + why + ") but has colour " +
                            std::to_string(pixel(image, x, y)) + " at column " + std::to_string(x);
                }
                break;
            }
        }
    }
    if (rows > 0) {
        problems.push_back(first + more_rows(rows));
    }
}

std::string character_name(unsigned char c) {
    if (c >= 32 && c < 127) {
        return std::string("'") + static_cast<char>(c) + "'";
    }
    return "byte " + std::to_string(c);
}

// A space shows the blank glyph on purpose; every other character that does is missing from the font.
bool font_shows(unsigned char c) { return c == ' ' || glyph_of(c) != font_blank_glyph; }

}  // namespace

std::vector<std::string> check_picture(const IndexedImage& image, const PictureRules& rules) {
    std::vector<std::string> problems;
    if (image.width != rules.width || image.height != rules.height) {
        problems.push_back("size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                           ", the show needs " + std::to_string(rules.width) + " x " +
                           std::to_string(rules.height));
        // With another size, the bottom rows computed from rules.height below would not be the
        // picture's own bottom rows.
        return problems;
    }
    check_colours(image, allowed_colours(rules), describe_allowed(rules), problems);
    check_palette(image, *rules.palette, problems);
    check_margins(image, rules.side_margin, problems);
    check_blank_rows(image, rules.height - rules.blank_bottom_rows, "it falls past the shown screen", problems);
    return problems;
}

std::vector<std::string> check_font_strip(const IndexedImage& strip) {
    std::vector<std::string> problems;
    const int glyph_width = strip.width / font_glyph_count;
    // A width of 0 leaves no remainder, so the second test is the one that refuses it. A strip
    // narrower than the glyph count fails the first.
    if (strip.width % font_glyph_count != 0 || glyph_width == 0) {
        problems.push_back("width " + std::to_string(strip.width) + " is not " +
                           std::to_string(font_glyph_count) + " glyphs side by side");
        return problems;
    }
    // From here on the faults do not depend on each other, so the check goes on after each and
    // reports them together.
    if (glyph_width % font_slice_width != 0) {
        problems.push_back("glyph width " + std::to_string(glyph_width) + " is not a multiple of " +
                           std::to_string(font_slice_width) + " (the scroller draws " +
                           std::to_string(font_slice_width) + "-column slices)");
    }
    if (strip.height > scroller_band_rows) {
        problems.push_back("glyph height " + std::to_string(strip.height) + " exceeds the scroller's " +
                           std::to_string(scroller_band_rows) + " rows");
    }
    if (static_cast<long>(strip.width) * strip.height > font_largest_glyph_data) {
        problems.push_back("glyph data of " + std::to_string(strip.width * strip.height) + " bytes exceeds " +
                           std::to_string(font_largest_glyph_data));
    }
    std::array<bool, 256> allowed{};
    allowed[0] = true;
    for (int colour = font_first_colour; colour <= font_last_colour; ++colour) {
        allowed[static_cast<size_t>(colour)] = true;
    }
    check_colours(strip, allowed,
                  "0, " + std::to_string(font_first_colour) + "-" + std::to_string(font_last_colour), problems);
    check_palette(strip, general_palette, problems);
    for (int y = 0; y < strip.height; ++y) {
        // With blank glyph 2 and glyphs 16 wide, these are columns 32 to 47; the message counts
        // from the glyph's own left edge, so column 35 is named as 3.
        for (int x = font_blank_glyph * glyph_width; x < (font_blank_glyph + 1) * glyph_width; ++x) {
            if (pixel(strip, x, y) != 0) {
                problems.push_back("glyph " + std::to_string(font_blank_glyph) +
                                   " must be all colour 0 but has colour " + std::to_string(pixel(strip, x, y)) +
                                   " at " + at(x - font_blank_glyph * glyph_width, y));
                return problems;
            }
        }
    }
    return problems;
}

// Works through the bytes once, with line and line_start moved on at each line feed; lines and
// columns count from 1. Empty text has no unfinished line and passes.
std::vector<std::string> check_scroll_text(const std::string& bytes) {
    std::vector<std::string> problems;
    size_t characters = 0;
    int line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::string where = "line " + std::to_string(line) + ", column " + std::to_string(i - line_start + 1);
        if (c == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') {
                problems.push_back(where + ": carriage return without a line feed");
            }
            // A carriage return adds no character, and the font is not asked for it.
            continue;
        }
        ++characters;  // a line feed loads as a space
        if (c == '\n') {
            if (i == 0 || bytes[i - 1] != '\r') {
                problems.push_back(where + ": line ended by a bare line feed, not CR LF");
            }
            // Leaves the carriage return out of the length: "AB\r\n" has its line feed at 3, and 3
            // - 0 - 1 = 2. The test i > line_start keeps an empty line from looking back into the
            // line before it.
            const size_t length = i - line_start - (i > line_start && bytes[i - 1] == '\r' ? 1 : 0);
            if (length > static_cast<size_t>(scroll_line_limit)) {
                problems.push_back("line " + std::to_string(line) + " is longer than " +
                                   std::to_string(scroll_line_limit) + " characters");
            }
            ++line;
            line_start = i + 1;
        } else if (!font_shows(c)) {
            problems.push_back(where + ": " + character_name(c) + " is not in the font");
        }
    }
    // Bytes after the last line feed form an unfinished line, whose length the loop has not
    // tested, because it does that only at a line feed.
    if (line_start != bytes.size()) {
        problems.push_back("line " + std::to_string(line) + " is not ended by CR LF");
        if (bytes.size() - line_start > static_cast<size_t>(scroll_line_limit)) {
            problems.push_back("line " + std::to_string(line) + " is longer than " +
                               std::to_string(scroll_line_limit) + " characters");
        }
    }
    if (characters > scroll_text_capacity) {
        problems.push_back("the text loads as " + std::to_string(characters) + " characters, more than the " +
                           std::to_string(scroll_text_capacity) + " the show holds");
    }
    return problems;
}
