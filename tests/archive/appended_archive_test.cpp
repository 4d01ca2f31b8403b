#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/stream.h"
#include "tools/art/archive_members.h"

namespace {
class BuiltArchives : public ::testing::Test {
protected:
    void SetUp() override {
        members = read_archive_members(std::string(VINTRELL_SOURCE_DIR "/") + archive_members_file);
        ASSERT_FALSE(members.empty());
    }
    void TearDown() override { archive_close(); }
    std::vector<ArchiveMember> members;
};

constexpr const char* built_archives[] = {VINTRELL_BUILD_DIR "/vintrell", VINTRELL_BUILD_DIR "/brelik.qir"};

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

// Every listed member reads back from both archives as the file it came from, followed by the
// 0x1A 0x00 that ends a member.
TEST_F(BuiltArchives, BothArchivesHoldTheListedMembersByteForByte) {
    for (const ArchiveMember& member : members) {
        const char* name = member.name.c_str();
        std::ifstream source(std::string(VINTRELL_BUILD_DIR "/members/") + name, std::ios::binary);
        ASSERT_TRUE(source.good()) << name;
        const std::string expected =
            std::string(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()) + '\x1a' + '\0';
        for (const char* archive : built_archives) {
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

// Each member begins where the one before it ends with its 0x1A 0x00, in the list's order; the show's
// executable image comes first.
TEST_F(BuiltArchives, MembersLieBackToBackInTheListsOrder) {
    for (const char* archive : built_archives) {
        ASSERT_EQ(archive_open(archive), 0) << archive;
        uint32_t next = archive == built_archives[0]
                            ? static_cast<uint32_t>(std::filesystem::file_size(VINTRELL_BUILD_DIR "/vintrell-image") + 2)
                            : 0;
        for (const ArchiveMember& member : members) {
            Stream* stream = archive_fopen(member.name.c_str(), "rb");
            ASSERT_NE(stream, nullptr) << member.name << " in " << archive;
            EXPECT_EQ(stream_tell(stream), next) << member.name << " in " << archive;
            stream_close(stream);
            next += static_cast<uint32_t>(std::filesystem::file_size(VINTRELL_BUILD_DIR "/members/" + member.name) + 2);
        }
    }
}
}  // namespace
