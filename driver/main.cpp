// The host side of the program: the terminal it runs in, the path it was started from, the time,
// and the screen it is watched on.
#include <ctime>

#include "driver/demo.h"
#include "platform/host/executable_path.h"
#include "platform/host/program_run.h"
#include "platform/host/signals.h"
#include "platform/host/standard_streams.h"
#include "platform/host/terminal.h"
#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/console.h"
#include "platform/machine/process.h"
#include "platform/screens/live_screen.h"

int main(int argc, char** argv) {
    open_missing_standard_streams();
    process_set_executable_path(find_executable_path(argc > 0 ? argv[0] : nullptr).c_str());
    clock_set_start_time(static_cast<uint32_t>(std::time(nullptr)));
    terminal_prepare();
    signals_install();
    console_set_device(&terminal_console);
    bios_start_up();
    live_screen_start();
    const int status = run_program(demo_main);
    live_screen_finish();
    terminal_restore();
    return status;
}
