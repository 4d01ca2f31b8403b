/*
 * Fixes the end in ticks before the loop, so rounding happens once and not per frame; zero seconds
 * advances no frame.
 */
#include "tools/capture/machine_run_on.h"

#include <cmath>
#include <cstdint>

#include "platform/host/stop_request.h"
#include "platform/machine/vga_adapter.h"

void machine_run_on(double seconds) {
    const uint64_t due = vga_adapter.now_ticks() +
                         static_cast<uint64_t>(std::llround(seconds * static_cast<double>(VgaAdapter::ticks_per_second)));
    while (vga_adapter.now_ticks() < due) {
        stop_if_requested();
        vga_adapter.advance_frame();
    }
}
