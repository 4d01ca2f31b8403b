// Small archives written into a fresh temporary directory for one test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "tools/qirpack/archive_writer.h"

class ArchiveFiles {
public:
    ArchiveFiles();
    ~ArchiveFiles();
    const std::string& directory() const { return directory_; }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;  // its path
    // Writes bytes at a position of the file, creating it; what lies before and was never written
    // is a hole that reads as zeros and takes no disk space. Returns the file's path.
    std::string write_at(const std::string& name, uint64_t position, const std::vector<uint8_t>& bytes) const;
    std::string pack(const std::string& name, const std::vector<PackMember>& members) const;

private:
    std::string directory_;
};

std::vector<uint8_t> bytes_of(const std::string& text);
std::string read_to_end(struct Stream* stream);

// The archive tests' files, with the reader closed before and after each test: no test finds
// or loses the archive that another opened.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { archive_close(); }
    void TearDown() override { archive_close(); }

    ArchiveFiles files;
};
