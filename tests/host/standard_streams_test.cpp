#include "platform/host/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Ends the process with 0 when, after the streams in closed are closed and the missing ones
// opened, the closed ones are /dev/null (else 1), the others are what they were (else 2) and the
// next file opened takes none of their numbers (else 3).
[[noreturn]] void close_and_open_missing(const std::vector<int>& closed) {
    int ends[2];
    if (pipe(ends) != 0) std::_Exit(9);
    dup2(ends[0], STDIN_FILENO);  // none of the streams is /dev/null to begin with
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    struct stat before[3];
    for (int stream = 0; stream < 3; ++stream) fstat(stream, &before[stream]);
    for (int stream : closed) close(stream);

    open_missing_standard_streams();

    struct stat null;
    stat("/dev/null", &null);
    for (int stream = 0; stream < 3; ++stream) {
        struct stat now;
        const bool was_closed = std::find(closed.begin(), closed.end(), stream) != closed.end();
        if (fstat(stream, &now) != 0 || (was_closed && !same_file(now, null))) std::_Exit(1);
        if (!was_closed && !same_file(now, before[stream])) std::_Exit(2);
    }
    std::_Exit(open("/dev/zero", O_RDONLY) > STDERR_FILENO ? 0 : 3);
}

TEST(StandardStreamsDeathTest, TheClosedOnesAreOpenedOnDevNullAndTheOthersKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        std::string what;
        for (int stream : closed) what += std::to_string(stream) + " ";
        EXPECT_EXIT(close_and_open_missing(closed), testing::ExitedWithCode(0), "") << "closed: " << what;
    }
}

}  // namespace
