/*
 * Runs one loop in which the flake passes set the pace: the split rises first, and once it stands
 * at scroller_band_rows the scroller takes its steps from the same flake count. The landscape
 * array is the flakes' record of what lies behind them, so the ground is drawn in memory first and
 * blitted from there.
 */
#include "scenes/snow.h"

#include <cstring>
#include <memory>
#include <new>

#include "assets/font.h"
#include "driver/random.h"
#include "platform/machine/console.h"
#include "scenes/landscape.h"
#include "scenes/raster.h"
#include "scenes/scroller.h"
#include "scenes/snowflake.h"
#include "vga/vga.h"

namespace {

constexpr int flake_count = 300;
constexpr int raise_every = 150;     // flakes between two raise steps
constexpr int scroll_every = 75;     // flakes between two scroller steps

Snowflake flakes[flake_count];

}  // namespace

void snow_scene() {
    seed_random();
    load_font();
    load_scroll_text();
    int16_t split_line = no_split;
    Scroller scroller{0, 0, 0, scroll_text};
    fill_wobble_table();

    // Held over many frames, and a stop of the program may unwind from any of them.
    const std::unique_ptr<uint8_t[]> landscape_memory(new (std::nothrow) uint8_t[landscape_bytes]);
    uint8_t* const landscape = landscape_memory.get();
    if (landscape == nullptr) {
        release_font();
        return;
    }
    std::memset(landscape, 0, landscape_bytes);
    draw_ground(landscape);
    vga_blit(landscape, 0, 0, landscape_width, landscape_shown_rows);
    for (Snowflake& flake : flakes) {
        start_flake(&flake);
    }
    scroller.view_y = window_y_above_split(split_line);

    // Tested between whole passes, so a key waits for all 300 flakes; an empty text skips the
    // loop.
    while (!console_key_waiting() && *scroller.text_cursor != '\0') {
        for (int n = 0; n < flake_count; ++n) {
            // Two raises a pass take the split from 200 to 40 in 80 passes while view_y goes from
            // 200 to 360; their sum stays 400.
            if (split_line > scroller_band_rows) {
                if (n % raise_every == 0) {
                    ++scroller.view_y;
                    --split_line;
                    vga_scroll_to(0, 0, static_cast<uint16_t>(scroller.view_y));
                    set_split_line(split_line);
                }
            } else if (n % scroll_every == 0) {
                scroller_step(&scroller);
            }
            flake_pass(&flakes[n], landscape);
        }
    }
    release_font();
}
