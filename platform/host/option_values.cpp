/*
 * Turns option text into numbers and key codes; a parser that refuses its text returns false and
 * leaves the output argument as it was.
 */
#include "platform/host/option_values.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

bool parse_whole_number(const char* text, uint64_t largest, uint64_t& value) {
    // strtoull() would skip leading spaces and take a sign, turning "-1" into a huge number, so
    // the first character must be a digit.
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed > largest) {
        return false;
    }
    value = parsed;
    return true;
}

bool parse_key_name(const char* text, int& key) {
    if (std::strcmp(text, "enter") == 0) {
        key = 13;
    } else if (std::strcmp(text, "escape") == 0) {
        key = 27;
    } else if (std::strcmp(text, "space") == 0) {
        key = ' ';
    } else if (std::strlen(text) == 1) {
        key = static_cast<unsigned char>(text[0]);
    } else {
        return false;
    }
    return true;
}
