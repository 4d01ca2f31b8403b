// The host side of the program: the terminal it runs in and the path it was started from.
#include "driver/demo.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/screens/live_screen.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    terminal_prepare();
    keyboard_set_pump(terminal_pump_keys);
    process_set_executable_path(process_find_executable_path(argc > 0 ? argv[0] : nullptr).c_str());
    live_screen_start();
    return demo_main();
}
