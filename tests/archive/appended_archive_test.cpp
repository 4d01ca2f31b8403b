#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "archive/archive.h"
#include "archive/stream.h"

namespace {
class BuiltArchives : public ::testing::Test {
protected:
    void TearDown() override { archive_close(); }
};

// The show carries its archive: the first member is the executable image itself, at offset 0.
TEST_F(BuiltArchives, TheShowFindsTheArchiveAppendedToItself) {
    ASSERT_EQ(archive_open(VINTRELL_BUILD_DIR "/vintrell"), 0);
    Stream* image = archive_fopen("vintrell", "rb");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(stream_tell(image), 0u);
    char magic[4];
    ASSERT_EQ(stream_read(magic, 1, 4, image), 4u);
    EXPECT_EQ(std::string(magic, 4), "\x7f" "ELF");
    stream_close(image);
}

TEST_F(BuiltArchives, TheSeparateArchiveOpensAndTheBareImageIsNoArchive) {
    EXPECT_EQ(archive_open(VINTRELL_BUILD_DIR "/brelik.qir"), 0);
    EXPECT_EQ(archive_fopen("vintrell", "rb"), nullptr);
    EXPECT_EQ(archive_open(VINTRELL_BUILD_DIR "/vintrell-image"), 1);
}

// Every member the build packs reads back from both archives as the file it came from, followed
// by the 0x1A 0x00 that ends a member.
TEST_F(BuiltArchives, BothArchivesHoldTheShowsMembersByteForByte) {
    for (const char* name : {"qir.map", "pres.map", "tree.map", "brelik.map", "ending.map", "font.map", "scroll.txt"}) {
        std::ifstream source(std::string(VINTRELL_BUILD_DIR "/members/") + name, std::ios::binary);
        ASSERT_TRUE(source.good()) << name;
        const std::string expected =
            std::string(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()) + '\x1a' + '\0';
        for (const char* archive : {VINTRELL_BUILD_DIR "/vintrell", VINTRELL_BUILD_DIR "/brelik.qir"}) {
            ASSERT_EQ(archive_open(archive), 0) << archive;
            Stream* stream = archive_fopen(name, "rb");
            ASSERT_NE(stream, nullptr) << name << " in " << archive;
            std::string bytes(expected.size(), '\0');
            bytes.resize(stream_read(bytes.data(), 1, bytes.size(), stream));
            stream_close(stream);
            EXPECT_EQ(bytes, expected) << name << " in " << archive;
        }
    }
}
}  // namespace
