#include "platform/host/job_control.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "platform/host/terminal.h"

namespace {
// The signals caught, from the handlers to the answering thread.
int notes[2] = {-1, -1};

void on_job_signal(int signal_number) {
    const int saved_errno = errno;
    const unsigned char note = static_cast<unsigned char>(signal_number);
    const ssize_t written = ::write(notes[1], &note, 1);
    (void)written;  // a full pipe holds enough notes already
    errno = saved_errno;
}

// Stops the process as SIGTSTP does by default, and returns once it continues: at once when the
// system discards the stop, for a process group that no shell could continue.
void stop_as_asked() {
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    struct sigaction ours = {};
    sigaction(SIGTSTP, &default_action, &ours);
    std::raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

void answer_notes() {
    for (;;) {
        unsigned char note = 0;
        const ssize_t got = ::read(notes[0], &note, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != 1) {
            return;
        }
        if (note == SIGTSTP) {
            terminal_stopped_while(stop_as_asked);
        } else {
            // A stop the program did not see coming (SIGSTOP) is taken back here; after one of its
            // own, the terminal is taken back twice, which does no harm.
            terminal_take_back();
        }
    }
}
}  // namespace

void job_control_install() {
    if (notes[0] >= 0 || pipe2(notes, O_CLOEXEC) != 0) {
        return;
    }
    fcntl(notes[1], F_SETFL, O_NONBLOCK);  // a handler never waits
    std::thread(answer_notes).detach();
    struct sigaction action = {};
    action.sa_handler = on_job_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGTSTP, SIGCONT}) sigaction(signal_number, &action, nullptr);
}
