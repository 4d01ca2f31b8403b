// qirpack [--exe IMAGE] -o OUTPUT [MEMBER_FILE...]
// Packs the member files into a resource archive. With --exe the archive starts with the
// executable image as its first member, so that OUTPUT is a program carrying its own archive.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/qirpack/archive_writer.h"

namespace {
constexpr char usage[] = "usage: qirpack [--exe IMAGE] -o OUTPUT [MEMBER_FILE...]\n";

bool read_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "qirpack: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "qirpack: cannot read %s\n", path.c_str());
        return false;
    }
    return true;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so that a failure at that point, such as a full
    // disk, shows in the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "qirpack: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        std::remove(path.c_str());
        return false;
    }
    return true;
}
}  // namespace

// Exit status 2 means a wrong command line, 1 a failed read, pack or write. The inputs are all
// read and the archive is complete before OUTPUT is opened, so a failure up to then leaves an
// existing OUTPUT alone, and OUTPUT may even be one of the inputs.
int main(int argc, char** argv) {
    std::string image;
    std::string output;
    std::vector<std::string> member_files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option given as the last argument has no value and falls through to the
        // unknown-option branch. A repeated option replaces the earlier value.
        if ((argument == "--exe" || argument == "-o") && i + 1 < argc) {
            (argument == "--exe" ? image : output) = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "qirpack: unknown option %s\n%s", argument.c_str(), usage);
            return 2;
        } else {
            // A lone "-" also lands here, as a file name.
            member_files.push_back(argument);
        }
    }
    if (output.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }

    std::vector<PackMember> members;
    if (!image.empty()) {
        // The image is named after OUTPUT, not after its own file: with --exe stub.exe -o
        // out/game.exe its member is GAME.EXE. Being first puts it at offset 0.
        members.push_back({pack_member_name(output), {}});
        if (!read_file(image, members.back().bytes)) {
            return 1;
        }
    }
    for (const std::string& file : member_files) {
        // Directories are dropped from the names, so a/x.dat and b/X.DAT both become X.DAT and
        // pack_archive refuses the pair.
        members.push_back({pack_member_name(file), {}});
        if (!read_file(file, members.back().bytes)) {
            return 1;
        }
    }
    std::vector<uint8_t> archive;
    std::string error;
    if (!pack_archive(members, archive, error)) {
        std::fprintf(stderr, "qirpack: %s\n", error.c_str());
        return 1;
    }
    return write_file(output, archive) ? 0 : 1;
}
