// An archive for a show that is over in seconds: without the opening pictures each scene's failure
// reaction returns to text mode at once, the scroll text is empty and the ending tiny.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "tools/qirpack/archive_writer.h"

inline std::vector<PackMember> quick_show_members() {
    std::vector<uint8_t> font = {4, 0, 1, 0};
    font.resize(4 + 34 * 4, 0);
    return {{"FONT.MAP", font}, {"SCROLL.TXT", {}}, {"ENDING.MAP", {1, 0, 1, 0, 0}}};
}

// The members packed into a file; false with the reason when they cannot be.
inline bool write_quick_archive(const std::vector<PackMember>& members, const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!pack_archive(members, bytes, error)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
    }
    return static_cast<bool>(out);
}
