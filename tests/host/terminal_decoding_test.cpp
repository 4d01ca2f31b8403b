#include <gtest/gtest.h>

#include <string>

#include "platform/machine/keyboard.h"
#include "platform/host/terminal.h"

namespace {
TEST(TerminalColours, AttributesMapToSgrColours) {
    struct Case {
        uint8_t attribute;
        const char* sequence;
    } cases[] = {
        {0x07, "\x1b[37;40m"},  // light grey on black
        {0x02, "\x1b[32;40m"},  {0x0A, "\x1b[92;40m"}, {0x0B, "\x1b[96;40m"}, {0x0C, "\x1b[91;40m"},
        {0x01, "\x1b[34;40m"},  {0x06, "\x1b[33;40m"}, {0x08, "\x1b[90;40m"}, {0x0F, "\x1b[97;40m"},
        {0x1F, "\x1b[97;44m"},  {0x4E, "\x1b[93;41m"}, {0x70, "\x1b[30;47m"}, {0x35, "\x1b[35;46m"},
        {0xC7, "\x1b[37;41m"},  // the blink bit has no colour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_colour_sequence(c.attribute), c.sequence) << int(c.attribute);
    }
}

TEST(TerminalKeys, EachKeyIsDecodedWhole) {
    constexpr int none = keyboard_no_character;
    struct Case {
        std::string bytes;
        bool complete;
        size_t used;
        int key;
    } cases[] = {
        {"y", false, 1, 'y'},
        {"Yn", false, 1, 'Y'},
        {"\r", false, 1, 13},
        {std::string("\0", 1), false, 1, 0},
        {"\x1b[A", false, 3, none},        // arrow up
        {"\x1b[15~x", false, 5, none},     // F5, then another key
        {"\x1b[1;5C", false, 6, none},     // Ctrl+Right
        {"\x1bOP", false, 3, none},        // F1
        {"\x1bx", false, 2, none},         // Alt+x
        {"\x1b", true, 1, 27},             // Escape alone
        {"\x1b\x1b[A", false, 1, 27},      // Escape, then an arrow
        {"\xc3\xa9", false, 2, none},      // a two-byte character
        {"\xe2\x82\xac!", false, 3, none}, // a three-byte character
        {"\xc3y", false, 1, none},         // broken off by an ASCII key
        {"\xff", false, 1, 0xFF},
        {"\x1b[", true, 2, none},          // sequences cut short by the end of input
        {"\x1b[1", true, 3, none},
        {"\x1bO", true, 2, none},
        {"\xe2\x82", true, 2, none},
        {"\x1b[1\x01", false, 3, none},    // a sequence broken off by a control character
    };
    for (const Case& c : cases) {
        int key = -2;
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(terminal_decode_key(bytes, c.bytes.size(), c.complete, key), c.used) << c.bytes;
        EXPECT_EQ(key, c.key) << c.bytes;
    }
}

TEST(TerminalKeys, UnfinishedKeysWaitForMoreBytes) {
    for (const std::string bytes : {"\x1b", "\x1b[", "\x1b[15", "\x1bO", "\xc3", "\xe2\x82"}) {
        int key = 0;
        EXPECT_EQ(terminal_decode_key(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false,
                                      key),
                  0u)
            << bytes;
    }
}
}  // namespace
