#include "platform/host/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

void open_missing_standard_streams() {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1) {
            continue;
        }
        // The lowest free number: this one, as the ones below it are open by now.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0 && null != stream) {
            dup2(null, stream);
            close(null);
        }
    }
}
