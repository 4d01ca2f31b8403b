#include <gtest/gtest.h>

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
}  // namespace
