/*
 * Checks the packer at two levels. The library calls are tested in memory: the exact bytes of an
 * archive, the names members get and the limits a layout must keep. The PackerTool tests run the
 * built qirpack on files in a test directory and judge its exit status, message and output. Where
 * they open a result, archive_open must come first, since archive_fopen names only a member and no
 * archive.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/stream.h"
#include "archive_files.h"
#include "tools/qirpack/archive_writer.h"

namespace {
// A file that cannot be opened reads as empty, so a caller that must notice has to expect some
// bytes.
std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Packer, WritesTheArchiveLayoutByteForByte) {
    std::vector<uint8_t> archive;
    std::string error;
    ASSERT_TRUE(pack_archive({{"B.TXT", bytes_of("xy")}, {"A", {}}}, archive, error)) << error;
    // 0x1A and 0 follow each member, so B.TXT takes 2 + 2 bytes and A starts at 4. The directory
    // holds a 16-byte name padded with NULs, the offset and the size, low byte first; the member
    // count and the marker close the file. Explicit lengths keep the NULs, at which a plain
    // literal would end.
    const std::string expected = std::string("xy\x1a\0", 4) + std::string("\x1a\0", 2) +
                                 std::string("B.TXT\0\0\0\0\0\0\0\0\0\0\0", 16) + std::string("\0\0\0\0\2\0\0\0", 8) +
                                 std::string("A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16) +
                                 std::string("\4\0\0\0\0\0\0\0", 8) + std::string("\2\0", 2) + "QIR-K10";
    EXPECT_EQ(std::string(archive.begin(), archive.end()), expected);
}

TEST(Packer, MemberNamesAreUpperCasedBaseNames) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {{"font.map", "FONT.MAP"}, {"art/out/qir.map", "QIR.MAP"}, {"/a/b/Tree.Map", "TREE.MAP"},
                 {"build/vintrell", "VINTRELL"}, {"dir.d/x_1-é", "X_1-é"}};
    for (const Case& c : cases) {
        EXPECT_EQ(pack_member_name(c.path), c.name) << c.path;
    }
}

TEST(Packer, RefusesMembersThatDoNotFitTheFormat) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<uint64_t> sizes;
    } cases[] = {
        {"a name of 16 characters", {"ABCDEFGHIJKLMNOP"}, {1}},
        {"an empty name", {""}, {1}},
        {"a name with a NUL", {std::string("A\0B", 3)}, {1}},
        {"a name twice", {"FONT.MAP", "QIR.MAP", "FONT.MAP"}, {1, 1, 1}},
        {"a member longer than 32 bits", {"BIG"}, {0x100000000ull}},
        {"an offset beyond 32 bits", {"A", "B", "C"}, {0x7FFFFFFFull, 0x7FFFFFFFull, 1}},
        {"a directory beyond 32 bits", {"A"}, {0xFFFFFFF0ull}},
        {"more than 65535 members", std::vector<std::string>(65536, "X"), std::vector<uint64_t>(65536, 0)},
    };
    // The two bytes after each member count too: C would start at 2 * (0x7FFFFFFF + 2) =
    // 0x100000002. In the directory case the directory starts at 0xFFFFFFF2, which fits, but its
    // 24-byte entry ends beyond 32 bits.
    for (const Case& c : cases) {
        EXPECT_NE(pack_layout_error(c.names, c.sizes), "") << c.what;
    }
    // Just within the limits: 15 characters leave one NUL in the name field, and the members end
    // at 0xFFFF000E.
    EXPECT_EQ(pack_layout_error({"ABCDEFGHIJKLMNO", "B"}, {0xFFFF0000ull, 10}), "");
}

class PackerTool : public ArchiveTest {
protected:

    // Runs build/qirpack; its exit status and what it said on standard error.
    int run(const std::string& arguments, std::string* message = nullptr) {
        const std::string log = files.directory() + "/qirpack.log";
        // The shell splits the arguments at spaces. Each run overwrites the log, so message holds
        // this run's output alone.
        const int status = std::system((VINTRELL_BUILD_DIR "/qirpack " + arguments + " 2>" + log).c_str());
        if (message != nullptr) {
            const std::vector<uint8_t> said = read_file(log);
            message->assign(said.begin(), said.end());
        }
        // A run ended by a signal gives -1 and cannot pass for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(PackerTool, PacksAnImageAsTheFirstMemberAndTheFilesAfterIt) {
    const std::string image = files.write("image.bin", bytes_of("IMAGE"));
    const std::string font = files.write("art/font.map", bytes_of("glyphs"));
    const std::string text = files.write("scroll.txt", bytes_of("Hi\r\n"));
    const std::string output = files.directory() + "/Show";
    ASSERT_EQ(run("--exe " + image + " -o " + output + " " + font + " " + text), 0);

    ASSERT_EQ(archive_open(output.c_str()), 0);
    // The image goes by the archive's own base name, not by image.bin.
    Stream* first = archive_fopen("show", "rb");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(stream_tell(first), 0u);
    char bytes[5];
    ASSERT_EQ(stream_read(bytes, 1, 5, first), 5u);
    EXPECT_EQ(std::string(bytes, 5), "IMAGE");
    stream_close(first);
    Stream* glyphs = archive_fopen("FONT.MAP", "rb");
    ASSERT_NE(glyphs, nullptr);
    // Positions count from the start of the archive: 5 bytes of IMAGE and the 2 after them.
    EXPECT_EQ(stream_tell(glyphs), 7u);
    stream_close(glyphs);
    Stream* scroll = archive_fopen("scroll.txt", "r");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(read_to_end(scroll), "Hi\n");
    stream_close(scroll);
}

TEST_F(PackerTool, AnArchiveWithNoMembersIsValid) {
    const std::string output = files.directory() + "/empty.qir";
    ASSERT_EQ(run("-o " + output), 0);
    EXPECT_EQ(read_file(output), bytes_of(std::string("\0\0QIR-K10", 9)));
    EXPECT_EQ(archive_open(output.c_str()), 0);
}

TEST_F(PackerTool, RejectsBadInputWithAMessageAndWritesNothing) {
    const std::string ok = files.write("ok.map", bytes_of("ok"));
    const std::string long_name = files.write("sixteen_chars.ab", bytes_of("x"));
    const std::string twin = files.write("other/OK.MAP", bytes_of("twin"));
    const std::string output = files.directory() + "/out.qir";
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"-o " + output + " " + ok + " " + files.directory() + "/missing.map", "missing.map"},
        {"-o " + output + " " + long_name, "SIXTEEN_CHARS.AB"},
        {"-o " + output + " " + ok + " " + twin, "OK.MAP"},
        {ok, "usage"},
        {"--bogus -o " + output, "--bogus"},
    };
    // The cases share one output path, so a file left by one would fail those after it as well.
    for (const Case& c : cases) {
        std::string message;
        EXPECT_NE(run(c.arguments, &message), 0) << c.arguments;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.arguments;
    }
}
}  // namespace
