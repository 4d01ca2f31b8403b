/*
 * Picks the exit status: 0 or 1 becomes 3 when an output failed, while 130 stays.
 */
#include "tools/capture/capture_status.h"

#include "platform/host/stop_request.h"

int capture_exit_status(int program_status, bool outputs_whole) {
    if (program_status >= stop_status_base || outputs_whole) {
        return program_status;
    }
    return capture_failed_status;
}
