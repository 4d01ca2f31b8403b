// The split lines of the tree scene's bounce: one cosine period from 200 down to 0 and back.
#pragma once
#include <cstdint>

constexpr int bounce_table_size = 200;

void fill_bounce_table(int16_t* table);  // bounce_table_size entries
