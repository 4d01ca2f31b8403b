/*
 * Checks the keyboard's ring buffer and how it asks the host for more keys. Tests push keys
 * directly or install a scripted pump, which feeds the buffer from a list and records whether each
 * call was allowed to wait. Script and record are globals, so the fixture empties them before each
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/keyboard.h"
#include "support/fresh_machine.h"

namespace {
// A host whose keys are handed out one per pump, the last pump saying that input has ended.
std::vector<int> host_keys;
// The wait argument of each pump call, in order.
std::vector<bool> pump_waits;

bool scripted_pump(bool wait) {
    pump_waits.push_back(wait);
    if (host_keys.empty()) {
        return false;
    }
    // The key has to be in the buffer before true is returned, as the reader takes it from there.
    keyboard_push(host_keys.front());
    host_keys.erase(host_keys.begin());
    return true;
}

// FreshMachine empties the buffer and takes the pump away; the script starts empty too.
class KeyboardBuffer : public FreshMachine {
protected:
    void SetUp() override {
        FreshMachine::SetUp();
        host_keys.clear();
        pump_waits.clear();
    }
};

TEST_F(KeyboardBuffer, KeysComeOutInTheOrderTypedAndLookingLeavesThem) {
    EXPECT_FALSE(keyboard_key_waiting());
    keyboard_push('a');
    keyboard_push(keyboard_no_character);
    // Must come back as 255, not as the negative number a signed char would make of it.
    keyboard_push(255);
    EXPECT_TRUE(keyboard_key_waiting());
    EXPECT_TRUE(keyboard_key_waiting());
    EXPECT_EQ(keyboard_read_key(), 'a');
    EXPECT_EQ(keyboard_read_key(), keyboard_no_character);
    EXPECT_EQ(keyboard_read_key(), 255);
    EXPECT_FALSE(keyboard_key_waiting());
}

TEST_F(KeyboardBuffer, HoldsFifteenKeysAndDropsWhatIsTypedBeyond) {
    for (int key = 1; key <= 20; ++key) {
        keyboard_push(key);
    }
    // The oldest keys are kept: 16 to 20 were dropped, without overwriting 1 to 5.
    for (int key = 1; key <= 15; ++key) {
        EXPECT_EQ(keyboard_read_key(), key);
    }
    EXPECT_FALSE(keyboard_key_waiting());
    keyboard_push('z');  // room again once read, across the ring's end
    EXPECT_EQ(keyboard_read_key(), 'z');
}

TEST_F(KeyboardBuffer, TheHostIsPumpedOnlyWhenTheBufferIsEmpty) {
    keyboard_set_pump(scripted_pump);
    host_keys = {'x', 'y'};
    keyboard_push('w');
    EXPECT_TRUE(keyboard_key_waiting());
    EXPECT_TRUE(pump_waits.empty());
    EXPECT_EQ(keyboard_read_key(), 'w');
    EXPECT_TRUE(keyboard_key_waiting());
    // Looking for a key pumps without waiting.
    EXPECT_EQ(pump_waits, std::vector<bool>{false});
    EXPECT_EQ(keyboard_read_key(), 'x');
    EXPECT_EQ(keyboard_read_key(), 'y');
    // Reading 'x' needed no pump, as the look had already fetched it; reading 'y' found the buffer
    // empty and pumped with waiting allowed.
    EXPECT_EQ(pump_waits, (std::vector<bool>{false, true}));
}

TEST_F(KeyboardBuffer, ReadingAfterTheInputHasEndedYieldsAKeyWithoutCharacter) {
    keyboard_set_pump(scripted_pump);
    // The script is empty, so the pump returns false at once and the read must give up instead of
    // pumping again.
    EXPECT_EQ(keyboard_read_key(), keyboard_no_character);
    EXPECT_EQ(pump_waits, std::vector<bool>{true});
    keyboard_set_pump(nullptr);
    EXPECT_EQ(keyboard_read_key(), keyboard_no_character);
}
}  // namespace
