/*
 * Writes raw files and packed archives below a temporary directory for the archive tests, and
 * reads streams back as text. Problems with writing and packing are reported through EXPECT, so a
 * helper carries on after one and still returns a path.
 */
#include "archive_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "archive/stream.h"

ArchiveFiles::ArchiveFiles() {
    // mkdtemp replaces the six X in place, so this must be a writable array.
    char pattern[] = "/tmp/vintrell-archive-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    directory_ = made == nullptr ? "/tmp" : made;
}

ArchiveFiles::~ArchiveFiles() {
    std::filesystem::remove_all(directory_);
}

std::string ArchiveFiles::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string path = directory_ + "/" + name;
    // Lets a name carry directories of its own, as in "a/b/show.qir".
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
    return path;
}

std::string ArchiveFiles::write_at(const std::string& name, uint64_t position,
                                   const std::vector<uint8_t>& bytes) const {
    const std::string path = directory_ + "/" + name;
    // Without O_TRUNC, so several calls can put pieces into one file; the parent directory must
    // exist already.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    EXPECT_GE(fd, 0) << path;
    EXPECT_EQ(pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(position)),
              static_cast<ssize_t>(bytes.size()))
        << path;
    close(fd);
    return path;
}

std::string ArchiveFiles::pack(const std::string& name, const std::vector<PackMember>& members) const {
    std::vector<uint8_t> archive;
    std::string error;
    EXPECT_TRUE(pack_archive(members, archive, error)) << error;
    return write(name, archive);
}

std::vector<uint8_t> bytes_of(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string read_to_end(Stream* stream) {
    std::string text;
    // A text stream stops at its member's end; a binary one would run on into what follows it.
    for (int byte = stream_getc(stream); byte >= 0; byte = stream_getc(stream)) {
        text.push_back(static_cast<char>(byte));
    }
    return text;
}
