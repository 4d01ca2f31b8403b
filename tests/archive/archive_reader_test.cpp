/*
 * Tests the archive reader from the outside: archives are packed or built by hand, opened, and
 * read back through streams. The layout relied on is the members' data, each followed by 0x1A
 * 0x00, then 24-byte directory records, a two-byte count and a seven-byte signature, so the
 * directory is located from the file's end. One archive is open at a time and serves every lookup,
 * and the fixture closes it around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/stream.h"
#include "archive_files.h"

namespace {
// The show's members in the order its directory stores them: not sorted by name.
const std::vector<PackMember> show_members = {
    {"BRELIK.MAP", bytes_of("brelik")}, {"FONT.MAP", bytes_of("font")},   {"SCROLL.TXT", bytes_of("scroll")},
    {"ENDING.MAP", bytes_of("ending")}, {"QIR.MAP", bytes_of("qir")},     {"PRES.MAP", bytes_of("pres")},
    {"TREE.MAP", bytes_of("tree")},
};

// A directory record as stored: the name NUL-padded to 16 bytes, then offset and length.
std::vector<uint8_t> directory_record(const std::string& name, uint32_t offset, uint32_t length) {
    std::vector<uint8_t> record(name.begin(), name.end());
    record.resize(16, 0);
    for (uint32_t value : {offset, length}) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first: 0xFFFFFFF8 is stored as F8 FF FF FF.
            record.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    }
    return record;
}

class ArchiveReader : public ArchiveTest {
protected:
    // The member's own bytes, read through a binary stream; empty when it is not found.
    std::string member(const char* name, size_t size) {
        Stream* stream = archive_fopen(name, "rb");
        if (stream == nullptr) {
            return "";
        }
        std::string bytes(size, '\0');
        // A short read shortens the string, so it shows up as a mismatch instead of as trailing
        // NULs.
        bytes.resize(stream_read(bytes.data(), 1, size, stream));
        stream_close(stream);
        return bytes;
    }
};

// A reader that searched by halves would miss members here, since the names are not in order. Each
// is tried in three forms, such as FONT.MAP, font.map and Font.map.
TEST_F(ArchiveReader, FindsEveryMemberOfAnUnsortedDirectoryInAnyCase) {
    ASSERT_EQ(archive_open(files.pack("show.qir", show_members).c_str()), 0);
    for (const PackMember& m : show_members) {
        const std::string expected(m.bytes.begin(), m.bytes.end());
        std::string lower = m.name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string mixed = lower;
        mixed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(mixed[0])));
        for (const std::string& name : {m.name, lower, mixed}) {
            EXPECT_EQ(member(name.c_str(), expected.size()), expected) << name;
        }
    }
    EXPECT_EQ(archive_fopen("MISSING.MAP", "rb"), nullptr);
    EXPECT_EQ(archive_fopen("", "rb"), nullptr);
}

// The 16-byte name field keeps one byte for the NUL. Both long names begin with the stored fifteen
// letters, so a reader that cut them to fit would wrongly find the member.
TEST_F(ArchiveReader, NamesLongerThanFifteenCharactersAreNeverFound) {
    ASSERT_EQ(archive_open(files.pack("long.qir", {{"ABCDEFGHIJKLMNO", bytes_of("15")}}).c_str()), 0);
    EXPECT_EQ(member("abcdefghijklmno", 2), "15");
    EXPECT_EQ(archive_fopen("abcdefghijklmnop", "rb"), nullptr);
    EXPECT_EQ(archive_fopen("ABCDEFGHIJKLMNOABCDEFGHIJKLMNO", "rb"), nullptr);
}

// A count of 0 is valid and must not be taken for damage.
TEST_F(ArchiveReader, AnEmptyDirectoryOpensAndFindsNothing) {
    ASSERT_EQ(archive_open(files.pack("empty.qir", {}).c_str()), 0);
    EXPECT_EQ(archive_fopen("FONT.MAP", "rb"), nullptr);
}

TEST_F(ArchiveReader, ABinaryStreamRunsOnPastItsMember) {
    ASSERT_EQ(archive_open(files.pack("show.qir", show_members).c_str()), 0);
    // FONT.MAP is followed by its 0x1A 0x00 and then SCROLL.TXT.
    EXPECT_EQ(member("font.map", 12), std::string("font\x1a", 5) + '\0' + "scroll");
}

// NEXT.TXT lies right behind, so a stream that overran would return its text as well.
TEST_F(ArchiveReader, ATextStreamDropsCarriageReturnsAndEndsAtTheMembersEnd) {
    const std::vector<PackMember> members = {{"SCROLL.TXT", bytes_of("Merry\r\nAll\r\n")},
                                             {"NEXT.TXT", bytes_of("next")}};
    ASSERT_EQ(archive_open(files.pack("text.qir", members).c_str()), 0);
    Stream* stream = archive_fopen("scroll.txt", "r");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(read_to_end(stream), "Merry\nAll\n");
    EXPECT_TRUE(stream_eof(stream));
    stream_close(stream);
}

// The interleaved reads show that each stream keeps its own position, and reading after
// archive_close shows that a stream does not need the archive to stay open.
TEST_F(ArchiveReader, StreamsAreIndependentOfEachOtherAndOfTheReader) {
    ASSERT_EQ(archive_open(files.pack("show.qir", show_members).c_str()), 0);
    Stream* tree = archive_fopen("TREE.MAP", "rb");
    Stream* qir = archive_fopen("QIR.MAP", "rb");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(qir, nullptr);
    archive_close();
    EXPECT_EQ(stream_getc(tree), 't');
    EXPECT_EQ(stream_getc(qir), 'q');
    EXPECT_EQ(stream_getc(tree), 'r');
    stream_close(tree);
    stream_close(qir);
    EXPECT_EQ(archive_fopen("TREE.MAP", "rb"), nullptr);
}

TEST_F(ArchiveReader, WrongSignaturesAndShortFilesAreRefused) {
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(pack_archive({{"A", bytes_of("a")}}, good, error));
    for (size_t i = good.size() - 7; i < good.size(); ++i) {
        std::vector<uint8_t> bad = good;
        // Flips one bit of one signature byte; for the letters this changes just the case, so the
        // comparison must be exact.
        bad[i] ^= 0x20;
        EXPECT_EQ(archive_open(files.write("bad.qir", bad).c_str()), 1) << "signature byte " << i;
    }
    // Too short for the signature, or for the count in front of it.
    for (const std::string& content : {std::string(), std::string("QIR-K1"), std::string("QIR-K10"),
                                       std::string("\0QIR-K10", 8)}) {
        EXPECT_EQ(archive_open(files.write("short.qir", bytes_of(content)).c_str()), 1) << content.size();
    }
    EXPECT_EQ(archive_open((files.directory() + "/absent.qir").c_str()), 1);
    EXPECT_EQ(archive_open(files.directory().c_str()), 1);
}

// Directories that cannot be what they claim: the reader refuses them instead of reading garbage.
TEST_F(ArchiveReader, DamagedDirectoriesAreRefused) {
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(pack_archive({{"A.MAP", bytes_of("abc")}, {"B.MAP", bytes_of("de")}}, good, error));
    // The members take 5 + 4 bytes, so the directory starts at 9 and the count lies at 57, behind
    // two records of 24.
    const size_t count_at = good.size() - 9;
    const size_t directory_at = count_at - 2 * 24;
    // 255 records would need 6120 bytes and 3 would need 72, but only 57 precede the count. In a
    // record the offset stands 16 bytes in, after the name: the fourth case alters B.MAP's, the
    // last gives A.MAP 0x80000000.
    struct Damage {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    } damages[] = {
        {"count beyond the file", count_at, {0xFF, 0x00}},
        {"count one too many for the file", count_at, {0x03, 0x00}},
        {"name without NUL", directory_at, bytes_of("ABCDEFGHIJKLMNOP")},
        {"offset at the directory", directory_at + 24 + 16, {static_cast<uint8_t>(directory_at), 0, 0, 0}},
        {"offset past the file", directory_at + 16, {0x00, 0x00, 0x00, 0x80}},
    };
    // Shows that the undamaged bytes are accepted, and leaves an archive open that the first
    // refusal must close.
    ASSERT_EQ(archive_open(files.write("good.qir", good).c_str()), 0);
    for (const Damage& damage : damages) {
        std::vector<uint8_t> bad = good;
        std::copy(damage.bytes.begin(), damage.bytes.end(), bad.begin() + static_cast<long>(damage.at));
        EXPECT_EQ(archive_open(files.write("bad.qir", bad).c_str()), 1) << damage.what;
        EXPECT_EQ(archive_fopen("A.MAP", "rb"), nullptr) << damage.what;
    }
}

// The file's length and the directory's place are 64-bit positions. Offsets stay 32-bit as stored:
// a member starts in the first 4 GiB, and its stream runs on past them like any other.
TEST_F(ArchiveReader, AnArchiveLongerThan4GiBIsReadToItsRealEnd) {
    constexpr uint64_t four_gib = uint64_t{1} << 32;
    constexpr uint32_t near_4_gib = 0xFFFFFFF8;  // the member starts 8 bytes before 4 GiB
    // Eight of its bytes lie before the 4 GiB mark and five after it.
    const std::string crossing = "crosses 4 GiB";
    std::vector<uint8_t> tail = directory_record("FIRST.MAP", 0, 5);
    const std::vector<uint8_t> second =
        directory_record("CROSSING.MAP", near_4_gib, static_cast<uint32_t>(crossing.size()));
    tail.insert(tail.end(), second.begin(), second.end());
    tail.insert(tail.end(), {2, 0, 'Q', 'I', 'R', '-', 'K', '1', '0'});
    files.write_at("huge.qir", 0, bytes_of(std::string("first\x1a\0", 7)));
    files.write_at("huge.qir", near_4_gib, bytes_of(crossing));
    // The file ends 4153 bytes past 4 GiB; a length kept in 32 bits would come out as 4153 and
    // miss the directory.
    const std::string path = files.write_at("huge.qir", four_gib + 4096, tail);

    ASSERT_EQ(archive_open(path.c_str()), 0);
    EXPECT_EQ(member("first.map", 5), "first");
    Stream* stream = archive_fopen("crossing.map", "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream_tell(stream), near_4_gib);
    std::string bytes(crossing.size(), '\0');
    ASSERT_EQ(stream_read(bytes.data(), 1, bytes.size(), stream), bytes.size());
    EXPECT_EQ(bytes, crossing);
    // 4 GiB + 5, which 32 bits would turn into 5.
    EXPECT_EQ(stream_tell(stream), near_4_gib + uint64_t{crossing.size()});
    stream_close(stream);
}

TEST_F(ArchiveReader, ASecondOpenClosesTheFirstEvenWhenRefused) {
    const std::string first = files.pack("first.qir", {{"FIRST.MAP", bytes_of("1")}});
    const std::string second = files.pack("second.qir", {{"SECOND.MAP", bytes_of("2")}});
    ASSERT_EQ(archive_open(first.c_str()), 0);
    ASSERT_EQ(archive_open(second.c_str()), 0);
    EXPECT_EQ(archive_fopen("FIRST.MAP", "rb"), nullptr);
    EXPECT_EQ(member("SECOND.MAP", 1), "2");
    // Fourteen bytes, long enough for a count and a signature, so it is the contents that are
    // refused; the second archive must be gone all the same.
    EXPECT_EQ(archive_open(files.write("junk", bytes_of("not an archive")).c_str()), 1);
    EXPECT_EQ(archive_fopen("SECOND.MAP", "rb"), nullptr);
}

TEST_F(ArchiveReader, ClosingTwiceOrWithoutAnArchiveIsHarmless) {
    archive_close();
    ASSERT_EQ(archive_open(files.pack("show.qir", show_members).c_str()), 0);
    archive_close();
    archive_close();
    EXPECT_EQ(archive_fopen("FONT.MAP", "rb"), nullptr);
    ASSERT_EQ(archive_open(files.pack("show.qir", show_members).c_str()), 0);
    EXPECT_EQ(member("FONT.MAP", 4), "font");
}

// A member stream reopens the archive by the path it was opened with, however long.
TEST_F(ArchiveReader, PathsOfAnyLengthWork) {
    // Each name stays under the usual 255-byte limit of file systems, while the whole path comes
    // to 220 characters.
    const std::string deep = std::string(60, 'd') + "/" + std::string(60, 'e') + "/" + std::string(60, 'f');
    const std::string path = files.pack(deep + "/show.qir", show_members);
    ASSERT_GT(path.size(), 200u);
    ASSERT_EQ(archive_open(path.c_str()), 0);
    EXPECT_EQ(member("PRES.MAP", 4), "pres");
}

TEST_F(ArchiveReader, AMemberFileRemovedAfterTheOpenYieldsNoStream) {
    const std::string path = files.pack("gone.qir", show_members);
    ASSERT_EQ(archive_open(path.c_str()), 0);
    // The open has already succeeded, so the failure must come when the stream opens the path
    // again.
    std::remove(path.c_str());
    EXPECT_EQ(archive_fopen("FONT.MAP", "rb"), nullptr);
}
}  // namespace
