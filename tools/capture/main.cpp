// vintrell-capture: runs the show headless, as fast as the machine allows, and records its frames.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "driver/demo.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/screens/capture_options.h"
#include "platform/screens/capture_recorder.h"
#include "platform/terminal.h"
#include "platform/vga_adapter.h"

namespace {

CaptureOptions options;
CaptureRecorder recorder(options);
std::chrono::steady_clock::time_point started;

std::string beside_this_tool(const char* name) {
    const std::string tool = process_find_executable_path(nullptr);
    const size_t slash = tool.rfind('/');
    return (slash == std::string::npos ? std::string() : tool.substr(0, slash + 1)) + name;
}

// Every way the program ends comes here once: the files closed, the summary line written.
int finish(int status) {
    std::fflush(stdout);
    std::string error;
    if (!recorder.finish(error)) {
        std::fprintf(stderr, "vintrell-capture: %s\n", error.c_str());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "vintrell-capture: %llu frames, %.3f emulated seconds, %.3f wall seconds, exit status %d (--time %u)\n",
                 static_cast<unsigned long long>(recorder.frames()), vga_adapter.now(), wall, status, options.time);
    return status;
}

void finish_on_exit(int status) { finish(status); }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!parse_capture_options(argc, argv, options, error)) {
        std::fprintf(stderr, "vintrell-capture: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(capture_help(), stdout);
        return 0;
    }
    if (!options.time_given) {
        options.time = static_cast<uint32_t>(std::time(nullptr));
    }
    process_set_executable_path((options.exe.empty() ? beside_this_tool("vintrell") : options.exe).c_str());
    clock_set_start_time(options.time);
    if (!recorder.start(error)) {
        std::fprintf(stderr, "vintrell-capture: %s\n", error.c_str());
        return 2;
    }
    // Colours the program sets come off again however it ends. No host input: the answer and
    // the keys at chosen frames are all the program gets.
    terminal_prepare();
    keyboard_set_pump(nullptr);
    keyboard_push(options.answer);
    vga_adapter.set_sink(&recorder);
    process_on_exit(finish_on_exit);
    started = std::chrono::steady_clock::now();
    return finish(demo_main());
}
