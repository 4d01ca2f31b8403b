// For the loaders' fuzz targets: the input as the one member of an archive that the packer
// writes, as the build would, and the reader opens.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The archive's bytes, whose first member is the input; the reader has it open. Every input fits.
std::vector<uint8_t> open_member_archive(const char* member, const uint8_t* data, size_t size);

// The little-endian 16-bit number at a position of the archive; 0 past its end.
unsigned archive_u16(const std::vector<uint8_t>& archive, size_t position);
