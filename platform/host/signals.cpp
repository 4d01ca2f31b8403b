#include "platform/host/signals.h"

#include <csignal>

#include "platform/host/stop_request.h"
#include "platform/host/terminal.h"

namespace {
void on_ending_signal(int signal_number) {
    if (!stop_requested()) {
        stop_request(signal_number);
        return;
    }
    terminal_restore();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}
}  // namespace

void signals_install() {
    struct sigaction action = {};
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}
