// The archive's members as tools/art/archive_members.txt lists them, in archive order. The build
// reads that file itself (art/members.cmake); this reader serves the code that checks what the
// build made against the same list.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

constexpr const char* archive_members_file = "tools/art/archive_members.txt";  // from the source top

struct ArchiveMember {
    std::string kind;  // "picture", "font" or "text"
    std::string name;  // the member's file name, e.g. "qir.map"
};

// Blank lines and lines that begin with '#' are skipped. Empty when the file cannot be read.
inline std::vector<ArchiveMember> read_archive_members(const std::string& path) {
    std::vector<ArchiveMember> members;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        ArchiveMember member;
        if (words >> member.kind >> member.name) {
            members.push_back(member);
        }
    }
    return members;
}
