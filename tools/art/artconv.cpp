// Converts the art sources into archive members, refusing any the show cannot use, and makes the
// contact sheet of the converted members.
//   artconv picture <member> <source.png> <output>
//   artconv font <source.png> <output>
//   artconv text <source.txt> <output>
//   artconv preview <output.png> <member file>...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/art/contact_sheet.h"
#include "tools/art/member_files.h"
#include "tools/art/member_rules.h"
#include "tools/art/source_checks.h"

namespace {

// Status 2 sets a wrong command line apart from a failed conversion, which returns 1.
int usage() {
    std::cerr << "usage: artconv picture <member> <source.png> <output>\n"
                 "       artconv font <source.png> <output>\n"
                 "       artconv text <source.txt> <output>\n"
                 "       artconv preview <output.png> <member file>...\n";
    return 2;
}

// Prints every problem on its own line, so one run reports all that a check found. It returns the
// exit status, which lets callers leave with return fail(...).
int fail(const std::string& path, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        std::cerr << "artconv: " << path << ": " << problem << "\n";
    }
    return 1;
}

// An unopened stream also yields no bytes, so is_open() is what tells a missing file from an empty
// one. An empty file counts as read.
bool read_file(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

// Closing before the test matters: buffered bytes may be written only then, and a failure at that
// point would otherwise go unreported.
int write_file(const std::string& path, const void* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    return out ? 0 : fail(path, {"cannot be written"});
}

// The member name selects the rules, so an unknown name is refused before the source is opened.
// The output is opened only after every check has passed; a refused source therefore leaves an
// earlier output file as it was.
int convert_picture(const std::string& member, const std::string& source, const std::string& output) {
    const PictureRules* rules = picture_rules_for(member);
    if (!rules) {
        return fail(member, {"is not one of the show's pictures"});
    }
    IndexedImage image;
    std::string error;
    if (!png_read_indexed(source, image, error)) {
        return fail(source, {error});
    }
    const std::vector<std::string> problems = check_picture(image, *rules);
    if (!problems.empty()) {
        return fail(source, problems);
    }
    const std::vector<uint8_t> bytes = encode_picture(image);
    return write_file(output, bytes.data(), bytes.size());
}

// Takes the same steps as convert_picture, but needs no member name because the checks for the
// strip are fixed.
int convert_font(const std::string& source, const std::string& output) {
    IndexedImage strip;
    std::string error;
    if (!png_read_indexed(source, strip, error)) {
        return fail(source, {error});
    }
    const std::vector<std::string> problems = check_font_strip(strip);
    if (!problems.empty()) {
        return fail(source, problems);
    }
    const std::vector<uint8_t> bytes = encode_font_strip(strip);
    return write_file(output, bytes.data(), bytes.size());
}

int convert_text(const std::string& source, const std::string& output) {
    std::string text;
    if (!read_file(source, text)) {
        return fail(source, {"cannot be read"});
    }
    const std::vector<std::string> problems = check_scroll_text(text);
    if (!problems.empty()) {
        return fail(source, problems);
    }
    // The text has no encoding step: the member is byte for byte the source that passed the
    // checks.
    return write_file(output, text.data(), text.size());
}

// Decodes members back from their files, so the sheet shows what was really converted. Pictures
// keep the order of the arguments, while the font strip may stand anywhere among them. The first
// bad member ends the run before any sheet is written.
int make_preview(const std::string& output, const std::vector<std::string>& members) {
    std::vector<SheetPicture> pictures;
    IndexedImage font_strip;
    for (const std::string& path : members) {
        // Only the file name identifies a member, so out/qir.map is looked up as qir.map.
        const std::string name = std::filesystem::path(path).filename().string();
        std::string text;
        if (!read_file(path, text)) {
            return fail(path, {"cannot be read"});
        }
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        const PictureRules* rules = picture_rules_for(name);
        bool decoded = false;
        if (rules) {
            // The entry goes in first so that the picture is decoded in place. If decoding fails
            // the function returns, and the unfinished entry never reaches the sheet.
            pictures.push_back({{}, rules->palette});
            decoded = decode_picture(bytes, pictures.back().image);
        } else if (name == font_member) {
            decoded = decode_font_strip(bytes, font_strip);
        } else {
            return fail(path, {"is neither a picture nor the font strip"});
        }
        if (!decoded) {
            return fail(path, {"is shorter or longer than its header says"});
        }
    }
    // The sheet always draws the font rows, so a run with pictures alone is refused.
    if (font_strip.pixels.empty()) {
        return fail(output, {"needs the font strip among the members"});
    }
    const Sheet sheet = contact_sheet(pictures, font_strip);
    std::string error;
    if (!png_write_rgb(output, sheet.width, sheet.height, sheet.pixels.data(), error)) {
        return fail(output, {error});
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The counts include the command word. preview takes three or more, meaning an output and at
    // least one member; whatever matches no form falls through to the usage text.
    if (args.size() == 4 && args[0] == "picture") {
        return convert_picture(args[1], args[2], args[3]);
    }
    if (args.size() == 3 && args[0] == "font") {
        return convert_font(args[1], args[2]);
    }
    if (args.size() == 3 && args[0] == "text") {
        return convert_text(args[1], args[2]);
    }
    if (args.size() >= 3 && args[0] == "preview") {
        return make_preview(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    }
    return usage();
}
