// The host side of the program: its options, the terminal it runs in, the path it was started
// from, the time, and the screen it is watched on.
#include <cstdio>
#include <ctime>
#include <string>

#include "driver/demo.h"
#include "platform/host/executable_path.h"
#include "platform/host/program_options.h"
#include "platform/host/program_run.h"
#include "platform/host/signals.h"
#include "platform/host/standard_streams.h"
#include "platform/host/terminal.h"
#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/process.h"
#include "platform/screens/live_screen.h"

int main(int argc, char** argv) {
    open_missing_standard_streams();
    ProgramOptions options;
    std::string error;
    if (!parse_program_options(argc, argv, options, error)) {
        std::fprintf(stderr, "vintrell: %s (see --help)\n", error.c_str());
        return options_refused_status;
    }
    if (options.help) {
        std::fputs(program_help(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("vintrell " VINTRELL_VERSION);
        return 0;
    }
    process_set_executable_path(find_executable_path(argc > 0 ? argv[0] : nullptr).c_str());
    clock_set_start_time(static_cast<uint32_t>(std::time(nullptr)));
    terminal_prepare();
    signals_install();
    console_set_device(&terminal_console);
    bios_start_up();
    // The screen's name is its option's: "--terminal: standard output is not a terminal".
    if (!live_screen_start(options.screen, error)) {
        terminal_restore();
        std::fprintf(stderr, "vintrell: --%s\n", error.c_str());
        return options_refused_status;
    }
    // Typed ahead into the keyboard's buffer, as on a PC: the prompt takes it as it comes.
    if (options.answer != no_answer_given) {
        keyboard_push(options.answer);
    }
    const int status = run_program(demo_main);
    live_screen_finish();
    terminal_restore();
    return status;
}
