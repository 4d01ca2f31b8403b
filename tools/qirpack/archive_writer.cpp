/*
 * Builds the whole archive in memory. pack_archive first has pack_layout_error check the names and
 * sizes, because the fixed-width fields written afterwards would silently cut larger values. It
 * then appends the members while noting where each begins, and writes the directory from those
 * offsets. The count and signature come last, so the directory's start can be worked out backwards
 * from the archive's end.
 */
#include "tools/qirpack/archive_writer.h"

#include <cstring>
#include <set>

namespace {
constexpr char signature[] = "QIR-K10";
constexpr size_t name_field_size = 16;
constexpr uint64_t largest_32_bit = 0xFFFFFFFFu;
constexpr uint64_t member_trailer_size = 2;
// A 16-byte name, a 4-byte offset and a 4-byte size; the tail is the 2-byte count and the 7-byte
// signature.
constexpr uint64_t entry_size = 24;
constexpr uint64_t tail_size = 2 + 7;

// Low byte first: 0x1234 in 2 bytes becomes 34 12. Higher bytes are dropped.
void append_le(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}
}  // namespace

// "data/intro.pcx" becomes "INTRO.PCX". A path ending in a slash gives an empty name, which
// pack_layout_error refuses.
std::string pack_member_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

std::string pack_layout_error(const std::vector<std::string>& names, const std::vector<uint64_t>& sizes) {
    if (names.size() > 0xFFFF) {
        return "too many members: " + std::to_string(names.size()) + " (at most 65535)";
    }
    std::set<std::string> seen;
    for (const std::string& name : names) {
        // At most 15 characters leaves at least one zero byte to end the name in its field.
        if (name.empty() || name.size() >= name_field_size || name.find('\0') != std::string::npos) {
            return "member name \"" + name + "\" must have 1 to 15 characters";
        }
        if (!seen.insert(name).second) {
            return "member name \"" + name + "\" appears twice";
        }
    }
    uint64_t end = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The size is tested first, so the 64-bit sum cannot wrap.
        if (sizes[i] > largest_32_bit || end + sizes[i] + member_trailer_size > largest_32_bit) {
            return "member \"" + names[i] + "\" lies beyond the 4 GiB that 32-bit offsets reach";
        }
        end += sizes[i] + member_trailer_size;
    }
    // One 10-byte member ends at 12, and the archive at 12 + 24 + 9 = 45.
    if (end + names.size() * entry_size + tail_size > largest_32_bit) {
        return "the archive would be longer than 32-bit positions reach";
    }
    return "";
}

bool pack_archive(const std::vector<PackMember>& members, std::vector<uint8_t>& archive, std::string& error) {
    std::vector<std::string> names;
    std::vector<uint64_t> sizes;
    for (const PackMember& member : members) {
        names.push_back(member.name);
        sizes.push_back(member.bytes.size());
    }
    error = pack_layout_error(names, sizes);
    if (!error.empty()) {
        return false;
    }
    // Cleared only after the check, so a refused call leaves the caller's archive as it was.
    archive.clear();
    std::vector<uint64_t> offsets;
    for (const PackMember& member : members) {
        offsets.push_back(archive.size());
        archive.insert(archive.end(), member.bytes.begin(), member.bytes.end());
        archive.push_back(0x1A);
        archive.push_back(0x00);
    }
    for (size_t i = 0; i < members.size(); ++i) {
        char name[name_field_size] = {};
        std::memcpy(name, members[i].name.data(), members[i].name.size());
        archive.insert(archive.end(), name, name + name_field_size);
        append_le(archive, offsets[i], 4);
        append_le(archive, members[i].bytes.size(), 4);
    }
    append_le(archive, members.size(), 2);
    // The array also holds a terminating zero, which is not written.
    archive.insert(archive.end(), signature, signature + 7);
    return true;
}
