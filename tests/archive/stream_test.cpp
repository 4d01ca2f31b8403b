/*
 * Checks reading through a Stream in its two modes, binary and text, on small files written for
 * each case. The tests follow one stream from opening through reads and seeks to closing, and
 * watch how the count returned, the position and the end-of-stream flag move together.
 */
#include "archive/stream.h"

#include <gtest/gtest.h>

#include <string>

#include "archive_files.h"

namespace {
class StreamModes : public ArchiveTest {
protected:
    // Each call rewrites the same file, so a test closes one stream before it opens the next.
    Stream* open(const std::string& content, const char* mode) {
        return stream_open(files.write("stream", bytes_of(content)).c_str(), mode);
    }
};

TEST_F(StreamModes, BinaryDeliversEveryByteAndTextDropsCarriageReturnsUpToTheFirst1A) {
    // The literals are split after \x1a because a following c or a would be read as another hex
    // digit.
    struct Case {
        std::string content;
        std::string text;
    } cases[] = {
        {"plain", "plain"},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"\r\r\r", ""},
        {"a\rb", "ab"},
        {"ab\x1a" "cd\x1a", "ab"},
        {"\x1a" "all hidden", ""},
        {std::string("nul\0inside\r\n", 12), std::string("nul\0inside\n", 11)},
        {"\xff\xfe\r", "\xff\xfe"},
    };
    for (const Case& c : cases) {
        Stream* binary = open(c.content, "rb");
        ASSERT_NE(binary, nullptr);
        EXPECT_EQ(read_to_end(binary), c.content);
        EXPECT_TRUE(stream_eof(binary));
        stream_close(binary);

        Stream* text = open(c.content, "r");
        ASSERT_NE(text, nullptr);
        // Asking for one byte more than the file holds makes the read hit the end, which sets the
        // flag tested below.
        std::string bulk(c.content.size() + 1, '?');
        bulk.resize(stream_read(bulk.data(), 1, bulk.size(), text));
        EXPECT_EQ(bulk, c.text) << c.content;
        EXPECT_TRUE(stream_eof(text));
        EXPECT_EQ(stream_getc(text), -1);
        stream_close(text);
    }
}

TEST_F(StreamModes, ReadsCountWholeItemsOnly) {
    Stream* binary = open("abcdefg", "rb");
    char buffer[8];
    // Seven bytes make three items of 2; the odd byte is not counted, but looking for its partner
    // reaches the end.
    EXPECT_EQ(stream_read(buffer, 2, 4, binary), 3u);
    EXPECT_TRUE(stream_eof(binary));
    stream_close(binary);

    Stream* text = open("ab\r\ncd\r\ne\x1a", "r");
    EXPECT_EQ(stream_read(buffer, 4, 2, text), 1u);  // "ab\ncd\ne": one item of 4, then 3 bytes
    EXPECT_EQ(std::string(buffer, 4), "ab\nc");
    stream_close(text);
}

TEST_F(StreamModes, EndOfStreamIsSeenOnlyOnceAReadHitsIt) {
    Stream* stream = open("xy", "rb");
    char buffer[2];
    EXPECT_EQ(stream_read(buffer, 1, 2, stream), 2u);
    EXPECT_FALSE(stream_eof(stream));
    EXPECT_EQ(stream_getc(stream), -1);
    EXPECT_TRUE(stream_eof(stream));
    stream_close(stream);
}

TEST_F(StreamModes, SeekingTellsPositionsAndResumesAfterTheEnd) {
    Stream* stream = open("head\x1atail", "r");
    ASSERT_TRUE(stream_seek_end(stream));
    // Positions count the file's bytes, hidden ones included: 4 + 1 + 4 = 9. Seeking to 5 thus
    // lands just past the 0x1A, and text reading goes on from there.
    EXPECT_EQ(stream_tell(stream), 9u);
    ASSERT_TRUE(stream_seek(stream, 0));
    EXPECT_EQ(read_to_end(stream), "head");
    ASSERT_TRUE(stream_seek(stream, 5));
    EXPECT_FALSE(stream_eof(stream));
    EXPECT_EQ(stream_tell(stream), 5u);
    EXPECT_EQ(read_to_end(stream), "tail");
    stream_close(stream);
}

// The file exists, so in the loop the mode alone is the reason for the refusal.
TEST_F(StreamModes, OnlyTheTwoReadModesOpenExistingFiles) {
    const std::string path = files.write("stream", bytes_of("x"));
    for (const char* mode : {"w", "wb", "r+", "a", ""}) {
        EXPECT_EQ(stream_open(path.c_str(), mode), nullptr) << mode;
    }
    EXPECT_EQ(stream_open((files.directory() + "/missing").c_str(), "rb"), nullptr);
}
}  // namespace
