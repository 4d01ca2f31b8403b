#include "driver/demo.h"

#include <string>

#include "archive/archive.h"
#include "assets/palette.h"
#include "platform/machine/clock.h"
#include "platform/machine/console.h"
#include "platform/machine/process.h"
#include "scenes/ending.h"
#include "scenes/snow.h"
#include "scenes/tree.h"
#include "scenes/wave.h"
#include "vga/vga.h"

namespace {
constexpr uint8_t green = 2;
constexpr uint8_t light_grey = 7;
constexpr uint8_t light_green = 10;
constexpr uint8_t light_cyan = 11;
constexpr uint8_t light_red = 12;

constexpr char separate_archive[] = "brelik.qir";
// Where an installed copy finds it, from the program's own directory: packaging strips the
// archive off the program, and the install rules put it there.
constexpr char installed_archive[] = "../share/vintrell/brelik.qir";

// The warning screen; true when the answer is 'y' or 'Y'.
bool warning_accepted() {
    console_set_attribute(light_grey);
    console_clear();
    console_set_foreground(light_red);
    console_print("Vintrell by Quorlax\r\n\n");
    console_set_foreground(light_green);
    console_print("WARNING: ");
    console_set_foreground(green);
    console_print("This intro was written in two days and designed to be run\r\n");
    console_print("exactly once for recording onto videotape.  It requires a 386 with VGA.\r\n");
    console_print("If you don't have these, Vintrell will die without warning.  It\r\n");
    console_print("may also die anyway for no reason at all.\r\n\n");
    console_print("If you don't have a 386 with VGA, give up now.\r\n\n");
    console_set_foreground(light_red);
    console_print("Do you want to continue (y/n)? ");

    int key = console_read_key_echo();
    if (key >= 'A' && key <= 'Z') {
        key = key - 'A' + 'a';
    }
    if (key == 'y') {
        return true;
    }
    console_set_attribute(light_grey);
    console_print("\r\n\nOkay.  See you.\r\n");
    return false;
}

// The installed archive's path, from the program's directory.
std::string installed_archive_path() {
    const std::string program = process_executable_path();
    const size_t slash = program.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : program.substr(0, slash + 1);
    return directory + installed_archive;
}

// The archive appended to the executable, else the one installed beside it, else the separate
// file in the current directory.
bool archive_opened() {
    if (archive_open(process_executable_path()) == 0 || archive_open(installed_archive_path().c_str()) == 0 ||
        archive_open(separate_archive) == 0) {
        return true;
    }
    console_set_attribute(light_grey);
    console_print("file corrupt!\r\n");
    return false;
}

// The adapter's palette is kept for the end; then mode 0 with a 640 x 400 virtual screen.
bool graphics_set_up() {
    vga_palette_save(saved_palette.bytes, 0, 255);
    return vga_init_mode(0, 640, 400, 1) != 0;
}

void play_show() {
    vga_clear_page(0);
    clock_sleep_seconds(1);
    vga_scroll_to(0, 160, 0);
    wave_show("qir.map", -1, logo_palette.bytes, 0);
    clock_sleep_seconds(1);
    wave_show("qir.map", +1, logo_palette.bytes, 0);
    vga_clear_page(0);
    wave_show("pres.map", -1, presents_palette.bytes, 0);
    clock_sleep_seconds(1);
    wave_show("pres.map", +1, presents_palette.bytes, 0);
    vga_clear_page(0);
    tree_scene();
    snow_scene();
    ending_scene();
    clock_sleep_seconds(1);
    vga_clear_page(0);
}

void restore_palette() { vga_palette_load(saved_palette.bytes, 0, 255, 1); }

void say_thanks() {
    console_text_mode3();
    console_set_foreground(light_cyan);
    console_print("Thanks for watching ");
    console_set_foreground(light_green);
    console_print("Vintrell");
    console_set_foreground(light_cyan);
    console_print(" by Quorlax!\r\n\n");
}
}  // namespace

int demo_main() {
    if (!warning_accepted()) {
        return 0;
    }
    if (!archive_opened()) {
        return 1;
    }
    if (!graphics_set_up()) {
        return 1;
    }
    play_show();
    restore_palette();
    say_thanks();
    archive_close();
    return 0;
}
