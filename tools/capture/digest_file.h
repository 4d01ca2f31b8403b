// The digest file, written whole lines at a time straight into the file (a few kilobytes of
// them in each write): a run killed at any moment leaves only whole lines.
#pragma once
#include <cstdint>
#include <string>

class DigestFile {
public:
    ~DigestFile() { close(); }
    // Makes the file, or empties it. Each of these is false when it failed, and error() says why;
    // after a failed write nothing more is written.
    bool open(const std::string& path);
    bool write_line(const std::string& line);
    bool close();  // writes the lines still held
    uint64_t lines_written() const { return lines_written_; }  // the lines the file has
    const std::string& error() const { return error_; }

private:
    bool write_held();

    int file_ = -1;
    std::string held_;            // whole lines not yet written
    uint64_t lines_held_ = 0;
    uint64_t lines_written_ = 0;
    std::string error_;
};
