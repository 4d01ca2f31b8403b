// Writes resource archives: members back to back, each followed by 0x1A 0x00, then the
// directory, the member count and the "QIR-K10" signature.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PackMember {
    std::string name;  // as it goes into the directory
    std::vector<uint8_t> bytes;
};

// A file's base name, upper-cased: the name its member gets.
std::string pack_member_name(const std::string& path);

// Why members of these names and sizes cannot form an archive, or empty when they can.
std::string pack_layout_error(const std::vector<std::string>& names, const std::vector<uint64_t>& sizes);

// The whole archive file; false with a message in error when the members do not fit the format.
bool pack_archive(const std::vector<PackMember>& members, std::vector<uint8_t>& archive, std::string& error);
