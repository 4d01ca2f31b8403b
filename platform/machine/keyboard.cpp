/*
 * A ring buffer: keys enter at first + waiting and leave at first, both modulo the capacity. The
 * host's pump is called only while it is empty.
 */
#include "platform/machine/keyboard.h"

#include <cstddef>

namespace {
// The BIOS buffer holds 15 keys; what is typed beyond that is lost.
constexpr size_t capacity = 15;
int keys[capacity];
size_t first = 0;
size_t waiting = 0;
KeyboardPump host_pump = nullptr;

bool pump(bool wait) {
    return host_pump != nullptr && host_pump(wait);
}
}  // namespace

void keyboard_set_pump(KeyboardPump pump) {
    host_pump = pump;
}

void keyboard_push(int key) {
    if (waiting == capacity) {
        return;
    }
    // With first 13 and waiting 4, the key goes to slot 17 % 15 = 2.
    keys[(first + waiting) % capacity] = key;
    ++waiting;
}

bool keyboard_key_waiting() {
    if (waiting == 0) {
        pump(false);
    }
    return waiting > 0;
}

int keyboard_read_key() {
    while (waiting == 0) {
        // A false from the pump ends the wait only if it left no key behind.
        if (!pump(true) && waiting == 0) {
            return keyboard_no_character;
        }
    }
    const int key = keys[first];
    first = (first + 1) % capacity;
    --waiting;
    return key;
}

void keyboard_clear() {
    first = 0;
    waiting = 0;
}
