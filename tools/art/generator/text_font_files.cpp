// The text font's files: the C++ table the machine is built with, and its preview.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/art/generator/cp437.h"
#include "tools/art/generator/text_font.h"

namespace {

// Encodes one character in one to three bytes, which covers code points up to U+FFFF. The lead
// byte carries the high bits and each following byte six more: U+00C7 gives 0xC3 0x87, and U+263A
// gives 0xE2 0x98 0xBA.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// "0x80 Ç (U+00C7)"; spaces are named, not shown.
std::string character_name(int code) {
    const char32_t c = cp437_character(static_cast<uint8_t>(code));
    char number[16], code_point[16];
    std::snprintf(number, sizeof number, "0x%02X ", code);
    std::snprintf(code_point, sizeof code_point, " (U+%04X)", static_cast<unsigned>(c));
    const std::string shown = c == U' ' ? "space" : c == 0xA0 ? "no-break space" : utf8(c);
    return number + shown + code_point;
}

}  // namespace

std::string text_font_table(const TextFont& font) {
    std::string out = "// Drawn by artgen (tools/art/generator/draw_text_font.cpp) from DejaVu Sans Mono and dot by\n"
                      "// dot; redraw it rather than edit it. One glyph a line: its 16 rows, top first, bit 7 the\n"
                      "// leftmost dot.\n"
                      "#include \"platform/machine/rom_font_8x16.h\"\n\n"
                      "const std::array<uint8_t, 256 * 16> rom_font_8x16 = {\n";
    for (int code = 0; code < 256; ++code) {
        out += "   ";
        for (uint8_t row : font[code]) {
            // The text of one row, such as " 0xFF,", is six characters and a terminator, so it
            // fits.
            char byte[8];
            std::snprintf(byte, sizeof byte, " 0x%02X,", row);
            out += byte;
        }
        // The name follows the row bytes on the same line, and the comma after the last byte is
        // legal in an initializer.
        out += "  // " + character_name(code) + "\n";
    }
    return out + "};\n";
}

bool write_text_font(const std::string& directory, std::string& error) {
    const TextFont font = draw_text_font();
    // Binary mode keeps the line ends as plain newlines on every platform.
    std::ofstream out(text_font_table_file, std::ios::binary);
    out << text_font_table(font);
    // Flushing here brings out write errors still hidden by buffering. A failed open is caught
    // too, since the stream stays in its failed state.
    if (!out.flush()) {
        error = std::string("cannot write ") + text_font_table_file;
        return false;
    }
    // The table is already on disk by now, so a failure here leaves a new table without a matching
    // preview.
    return png_write_indexed(directory + "/rom_font_8x16.png", text_font_preview(font), error);
}
