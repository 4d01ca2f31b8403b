/*
 * Checks how the process layer settles the path of the running program and how it ends a process.
 * The link /proc/self/exe gives the expected path, and the tests compare it with what the lookup
 * makes of different first words.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/process.h"

namespace {
std::string own_executable() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

TEST(ProcessPath, TheFirstWordIsKeptOnlyWhenItNamesTheRunningFile) {
    const std::string own = own_executable();
    const std::string relative = std::filesystem::relative(own).string();
    struct Case {
        const char* word;
        std::string expected;
    } cases[] = {
        {own.c_str(), own},
        {relative.c_str(), relative},
        {"test_platform_not_here", own},
        {"/bin/sh", own},
        {"", own},
        {nullptr, own},
    };
    // A relative path to this file comes back unchanged, not made absolute. /bin/sh is a path to
    // some other file, so it gives way to the link's target, as do an empty and a null word.
    for (const Case& c : cases) {
        EXPECT_EQ(process_find_executable_path(c.word), c.expected) << (c.word ? c.word : "null");
    }
    process_set_executable_path(relative.c_str());
    EXPECT_EQ(std::string(process_executable_path()), relative);
}

void report_status(int status) {
    std::fprintf(stderr, "ended with %d\n", status);
}

TEST(ProcessExitDeathTest, EndsWithTheStatusAfterTellingTheListener) {
    // The statement runs in a child process, so the listener registered there is unknown to the
    // next check.
    EXPECT_EXIT(
        {
            process_on_exit(report_status);
            process_exit(3);
        },
        ::testing::ExitedWithCode(3), "ended with 3");
    EXPECT_EXIT(process_exit(0), ::testing::ExitedWithCode(0), "");
}
}  // namespace
