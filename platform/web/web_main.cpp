// The program in a web page: the calendar time the page gives, its canvas for a screen and its
// keys for a keyboard, the archive in the page's file system (index.html puts it there).
//   vintrell TIME [--unpaced] [--digest]
// TIME is the calendar's start in seconds since 1970; --unpaced runs the machine as fast as it can
// and --digest keeps every frame's digest line, both for tests.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "driver/demo.h"
#include "platform/host/program_run.h"
#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/process.h"
#include "platform/machine/vga_adapter.h"
#include "platform/web/browser_screen.h"
#include "platform/web/page.h"
#include "platform/web/page_keys.h"

namespace {
bool has_flag(int argc, char** argv, const char* flag) {
    for (int k = 2; k < argc; ++k) {
        if (std::strcmp(argv[k], flag) == 0) return true;
    }
    return false;
}

BrowserScreen* screen = nullptr;
}  // namespace

// The page's calls, made between two of the program's displays.
extern "C" {
EMSCRIPTEN_KEEPALIVE void web_screenshot() { screen->save_screenshot(); }
EMSCRIPTEN_KEEPALIVE const char* web_digest() { return screen->log().lines().c_str(); }
}

int main(int argc, char** argv) {
    static BrowserScreen browser_screen(!has_flag(argc, argv, "--unpaced"), has_flag(argc, argv, "--digest"));
    screen = &browser_screen;
    // No program file here: the archive is brelik.qir in the current directory.
    process_set_executable_path("vintrell");
    clock_set_start_time(argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 0);
    bios_start_up();
    keyboard_set_pump(page_keys_pump);
    vga_adapter.set_sink(screen);
    page_program_ended(run_program(demo_main));
    for (;;) vga_adapter.advance_frame();  // the last screen stays, the cursor blinking
}
