#include "scenes/bounce_table.h"

#include <cmath>
#include <numbers>

// Dividing by 199 makes the last entry a full turn; the cast cuts fractions, flattening the bottom
// to 0.
void fill_bounce_table(int16_t* table) {
    for (int i = 0; i < bounce_table_size; ++i) {
        const double angle = i * (2.0 * std::numbers::pi) / 199.0f;
        table[i] = static_cast<int16_t>(std::cos(angle) * 100.0f + 100.0f);
    }
}
