#include "platform/host/stop_request.h"

#include <csignal>

#include "platform/machine/process.h"

namespace {
// 0: none; else the signal, or -1 for a request without one.
volatile sig_atomic_t requested = 0;
}  // namespace

void stop_request(int signal_number) {
    if (requested == 0) requested = signal_number != 0 ? signal_number : -1;
}

bool stop_requested() { return requested != 0; }

int stop_status() {
    return stop_status_base + (requested > 0 ? static_cast<int>(requested) : SIGINT);
}

void stop_if_requested() {
    if (stop_requested()) process_exit(stop_status());
}

void stop_request_clear() { requested = 0; }
