#include "platform/host/signals.h"

#include <csignal>

#include "platform/host/job_control.h"
#include "platform/host/stop_request.h"
#include "platform/host/terminal.h"

namespace {
// Ends the process as the signal does by default, with the terminal restored first.
void end_as_signal_asks(int signal_number) {
    terminal_release();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);  // delivered as the handler returns
}

void on_ending_signal(int signal_number) {
    if (!stop_requested()) {
        stop_request(signal_number);
        return;
    }
    end_as_signal_asks(signal_number);
}

void install(int signal_number, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}
}  // namespace

void signals_install() {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) install(signal_number, on_ending_signal);
    install(SIGQUIT, end_as_signal_asks);
    // A reader that went away (`| head`) is a failed write like any other, which writes survive.
    std::signal(SIGPIPE, SIG_IGN);
    job_control_install();
}
