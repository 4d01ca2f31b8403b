/*
 * Keeps library output off the terminal in two ways: by pointing the standard error descriptor at
 * /dev/null for an object's lifetime, and by replacing SDL's log callback.
 */
#include "platform/screens/library_messages.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void drop_log_message(void*, int, SDL_LogPriority, const char*) {}

struct LogOutput {
    SDL_LogOutputFunction function = nullptr;
    void* data = nullptr;
};

// Where SDL's log went before it was first routed here.
LogOutput sdl_log_output() {
    // Captured on the first call, before route_sdl_log() installs anything, so later calls still
    // get SDL's function and not drop_log_message.
    static const LogOutput own = [] {
        LogOutput output;
        SDL_LogGetOutputFunction(&output.function, &output.data);
        return output;
    }();
    return own;
}

}  // namespace

bool library_messages_wanted() {
    const char* wanted = std::getenv("VINTRELL_SDL_MESSAGES");
    return wanted != nullptr && *wanted != '\0' && std::strcmp(wanted, "0") != 0;
}

QuietStandardError::QuietStandardError() {
    if (library_messages_wanted()) {
        return;
    }
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    // Text buffered before the switch still goes to the real standard error.
    std::fflush(stderr);
    // If duplicating fails, saved_ is -1 and both the redirection and the destructor's restore are
    // skipped.
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) {
        dup2(nowhere, STDERR_FILENO);
    }
    close(nowhere);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) {
        return;
    }
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

void route_sdl_log() {
    const LogOutput own = sdl_log_output();
    if (library_messages_wanted()) {
        SDL_LogSetOutputFunction(own.function, own.data);
    } else {
        SDL_LogSetOutputFunction(drop_log_message, nullptr);
    }
}
