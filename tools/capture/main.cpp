// vintrell-capture: runs the show headless, as fast as the machine allows, and records its frames.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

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
#include "platform/machine/vga_adapter.h"
#include "tools/capture/answer_key.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/capture_recorder.h"
#include "tools/capture/capture_status.h"
#include "tools/capture/machine_run_on.h"
#include "tools/capture/progress_line.h"

namespace {

CaptureOptions options;
CaptureRecorder recorder(options);
std::chrono::steady_clock::time_point started;

std::string beside_this_tool(const char* name) {
    const std::string tool = find_executable_path(nullptr);
    const size_t slash = tool.rfind('/');
    return (slash == std::string::npos ? std::string() : tool.substr(0, slash + 1)) + name;
}

// After the program's end the machine runs on with its last screen; a stop meanwhile ends the
// run as one during the program does.
int hold_end() {
    machine_run_on(options.hold_end);
    return 0;
}

// The files closed, the summary line written with the program's status, then a line for each
// output that failed; the tool's status.
int finish(int status) {
    std::fflush(stdout);
    const std::vector<std::string> failures = recorder.finish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "vintrell-capture: %llu frames, %.3f emulated seconds, %.3f wall seconds, exit status %d (--time %u)\n",
                 static_cast<unsigned long long>(recorder.frames()), vga_adapter.now(), wall, status, options.time);
    for (const std::string& failure : failures) {
        std::fprintf(stderr, "vintrell-capture: %s\n", failure.c_str());
    }
    return capture_exit_status(status, failures.empty());
}

}  // namespace

int main(int argc, char** argv) {
    open_missing_standard_streams();
    // Every PNG frame's encoder takes and gives back a few hundred KiB: kept, not handed back to the
    // system and faulted in again each frame.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    std::string error;
    if (!parse_capture_options(argc, argv, options, error)) {
        std::fprintf(stderr, "vintrell-capture: %s (see --help)\n", error.c_str());
        return capture_refused_status;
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
    bios_start_up();
    if (!recorder.start(error)) {
        std::fprintf(stderr, "vintrell-capture: %s\n", error.c_str());
        return capture_refused_status;
    }
    // Colours the program sets come off again however it ends. No host input: the answer and
    // the keys at chosen frames are all the program gets.
    terminal_prepare();
    signals_install();
    console_set_device(&progress_console);
    answer_key_install(options.answer, options.answer_after);
    vga_adapter.set_sink(&recorder);
    started = std::chrono::steady_clock::now();
    progress_start(options.answer_after + show_seconds + options.hold_end);
    int status = run_program(demo_main);
    const int held = run_program(hold_end);
    status = held != 0 ? held : status;
    vga_adapter.set_sink(nullptr);
    progress_end();
    terminal_restore();
    return finish(status);
}
