// The size a PNG file's header gives, for tests that check written images.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>

inline bool png_size(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[12] != 'I') {
        return false;
    }
    width = static_cast<uint32_t>(header[16]) << 24 | header[17] << 16 | header[18] << 8 | header[19];
    height = static_cast<uint32_t>(header[20]) << 24 | header[21] << 16 | header[22] << 8 | header[23];
    return true;
}
