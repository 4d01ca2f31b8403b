// Values of command-line options that both programs take, read alike in each: whole numbers and
// the keys typed at the prompt.
#pragma once
#include <cstdint>

// Decimal digits only (no sign, no space), at most largest.
bool parse_whole_number(const char* text, uint64_t largest, uint64_t& value);

// A key as the keyboard gives it to the program: one character, or enter, escape or space.
bool parse_key_name(const char* text, int& key);
