// The status a piece of the program ended the process with through process_exit(), or -1 when it
// returned normally.
#pragma once
#include "platform/machine/process.h"

template <typename Body>
int process_exit_status(Body body) {
    try {
        body();
    } catch (const ProcessExit& end) {
        return end.status;
    }
    return -1;
}
