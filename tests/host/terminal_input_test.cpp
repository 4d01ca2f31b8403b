/*
 * Feeds bytes to standard input and checks which keys terminal_pump_keys passes on to the keyboard
 * functions. The fixture puts a pipe or a pseudo-terminal on descriptor 0, type() writes to its
 * other end, and keys_waiting() takes out the keys that arrived. From a terminal one call takes
 * everything that came; from a pipe only a call with true reads, one byte at a time, and it
 * returns false once the input has ended.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/machine/keyboard.h"
#include "platform/host/terminal.h"
#include "support/fresh_host.h"

namespace {
// Standard input replaced, for one test, by the reading end of a pipe or by a pseudo-terminal.
class StandardInput : public FreshHost {
protected:
    void SetUp() override {
        FreshHost::SetUp();
        // Keeps the original input open while descriptor 0 is replaced, so TearDown can put it
        // back for the tests that follow.
        saved_input = dup(STDIN_FILENO);
    }
    void TearDown() override {
        dup2(saved_input, STDIN_FILENO);
        close(saved_input);
        if (writer >= 0) close(writer);
        FreshHost::TearDown();
    }
    void use_pipe() {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        dup2(ends[0], STDIN_FILENO);
        // Descriptor 0 still holds the reading end, and writer is the only writing end, so closing
        // writer brings the end of input.
        close(ends[0]);
        writer = ends[1];
    }
    void use_terminal() {
        int slave = -1;
        ASSERT_EQ(openpty(&writer, &slave, nullptr, nullptr, nullptr), 0);
        termios modes;
        tcgetattr(slave, &modes);
        // Without raw mode the terminal would keep bytes back until a line is complete and could
        // turn the "\r" of Enter into "\n".
        cfmakeraw(&modes);
        tcsetattr(slave, TCSANOW, &modes);
        dup2(slave, STDIN_FILENO);
        close(slave);
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::vector<int> keys_waiting() {
        std::vector<int> keys;
        while (keyboard_key_waiting()) keys.push_back(keyboard_read_key());
        return keys;
    }

    int saved_input = -1;
    int writer = -1;
};

TEST_F(StandardInput, FromATerminalEveryKeyThatCameIsTakenWhole) {
    use_terminal();
    EXPECT_TRUE(terminal_pump_keys(false));
    EXPECT_TRUE(keys_waiting().empty());
    // Nine bytes in one write but five keys: the two escape sequences count as one key each.
    type("a\x1b[Ab\x1bOQ\r");
    EXPECT_TRUE(terminal_pump_keys(true));
    EXPECT_EQ(keys_waiting(), (std::vector<int>{'a', keyboard_no_character, 'b', keyboard_no_character, 13}));
}

TEST_F(StandardInput, FromAPipeOnlyAWaitingReadTakesAByte) {
    use_pipe();
    type("y\n");
    EXPECT_TRUE(terminal_pump_keys(false));
    EXPECT_TRUE(keys_waiting().empty());
    EXPECT_TRUE(terminal_pump_keys(true));
    EXPECT_EQ(keys_waiting(), std::vector<int>{'y'});
    EXPECT_TRUE(terminal_pump_keys(true));
    EXPECT_EQ(keys_waiting(), std::vector<int>{'\n'});
    close(writer);
    // Keeps TearDown from closing the same number again.
    writer = -1;
    EXPECT_FALSE(terminal_pump_keys(true));
    EXPECT_FALSE(terminal_pump_keys(true));  // input stays ended
}
}  // namespace
