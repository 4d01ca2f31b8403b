// Small archives written into a fresh temporary directory for one test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qirpack/archive_writer.h"

class ArchiveFiles {
public:
    ArchiveFiles();
    ~ArchiveFiles();
    const std::string& directory() const { return directory_; }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;  // its path
    std::string pack(const std::string& name, const std::vector<PackMember>& members) const;

private:
    std::string directory_;
};

std::vector<uint8_t> bytes_of(const std::string& text);
std::string read_to_end(struct Stream* stream);
