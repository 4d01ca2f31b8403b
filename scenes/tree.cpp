/*
 * Works with two areas of video memory: the tree in the window's rows, and the title from row 0,
 * which the split region displays. Moving the split line moves the panel, and moving the window
 * with it makes the tree ride along.
 */
#include "scenes/tree.h"

#include "assets/palette.h"
#include "assets/picture.h"
#include "platform/machine/clock.h"
#include "platform/machine/console.h"
#include "scenes/bounce_table.h"
#include "scenes/raster.h"
#include "scenes/wave.h"
#include "vga/vga.h"

namespace {

constexpr int16_t tree_window_x = 160;
constexpr int16_t tree_top = 275;

// One frame of the bounce: the tree rides on top of the panel.
void bounce_step(int16_t line) {
    vga_scroll_to(0, tree_window_x, static_cast<uint16_t>(window_y_above_split(line)));
    set_split_line(line);
}

}  // namespace

void tree_scene() {
    set_split_line(no_split);
    vga_scroll_to(0, tree_window_x, 200);
    wave_show("tree.map", -1, general_palette.bytes, tree_top);
    clock_sleep_seconds(1);

    Picture title;
    if (!load_picture("brelik.map", &title)) {
        console_text_mode3();
        return;
    }
    vga_blit(title.pixels, static_cast<int16_t>((320 - title.width) / 2), 0, title.width, title.height);
    release_picture(&title);

    int16_t bounce_table[bounce_table_size];
    fill_bounce_table(bounce_table);
    // Each round skips more entries and so takes fewer frames.
    for (int speed = 1; speed <= 3; ++speed) {
        for (int i = 0; i < bounce_table_size; i += speed) {
            bounce_step(bounce_table[i]);
        }
    }
    for (int i = 0; i < 100; i += 3) {
        bounce_step(bounce_table[i]);
    }
    set_split_line(0);
    vga_scroll_to(0, 0, 200);
    // Cleared while the panel has the screen.
    vga_fill_rect(0, 200, 639, 399, 0);

    for (int i = 100; i < 175; i += 2) {
        set_split_line(bounce_table[i]);
        wait_vretrace();
    }
    // Copied before the split goes off, or the title would vanish with it; row 366 is screen row
    // 166 in the window at 200.
    vga_copy_rect(0, 0, 0, 319, 40, 0, 0, 366);
    set_split_line(no_split);
    wait_vretrace();
    clock_sleep_seconds(2);
}
