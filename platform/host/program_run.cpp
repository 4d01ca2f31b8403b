/*
 * Turns a ProcessExit thrown inside program into an ordinary returned status.
 */
#include "platform/host/program_run.h"

#include "platform/machine/process.h"

int run_program(int (*program)()) {
    try {
        return program();
    } catch (const ProcessExit& end) {
        return end.status;
    }
}
