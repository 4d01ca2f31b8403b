// The split lines of the tree scene's bounce: one cosine period from 200 down to 0 and back.
// Entry 0 and entry 199 are 200 (no split), entries 96-103 are 0 (the panel fills the screen).
#pragma once
#include <cstdint>

constexpr int bounce_table_size = 200;

void fill_bounce_table(int16_t* table);  // bounce_table_size entries
