#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host/executable_path.h"
#include "platform/host/program_run.h"
#include "platform/host/signals.h"
#include "platform/host/stop_request.h"
#include "platform/machine/process.h"
#include "support/fresh_host.h"

namespace {
std::string own_executable() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

using ExecutablePath = FreshHost;

TEST_F(ExecutablePath, TheFirstWordIsKeptOnlyWhenItNamesTheRunningFile) {
    const std::string own = own_executable();
    const std::string relative = std::filesystem::relative(own).string();
    struct Case {
        const char* word;
        std::string expected;
    } cases[] = {
        {own.c_str(), own},
        {relative.c_str(), relative},
        {"test_host_not_here", own},
        {"/bin/sh", own},
        {"", own},
        {nullptr, own},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_executable_path(c.word), c.expected) << (c.word ? c.word : "null");
    }
    process_set_executable_path(relative.c_str());
    EXPECT_EQ(std::string(process_executable_path()), relative);
}

// process_exit() from inside nested calls, as the show's loaders are, and past a destructor.
int exit_from_inside() {
    struct Owner {
        std::string held = "released on the way out";
    } owner;
    const auto inner = [] { process_exit(1); };
    const auto outer = [&] { inner(); };
    outer();
    return static_cast<int>(owner.held.size());
}

using RunProgram = FreshHost;

// Returning, process_exit() from deep inside, and stop requests all come back as the status.
TEST_F(RunProgram, EveryEndArrivesAsTheStatus) {
    EXPECT_EQ(run_program([] { return 5; }), 5);
    EXPECT_EQ(run_program(exit_from_inside), 1);
    EXPECT_EQ(run_program([] { stop_if_requested(); return 7; }), 7);  // nothing requested
    EXPECT_FALSE(stop_requested());
    EXPECT_EQ(run_program([] {
                  stop_request(SIGTERM);
                  stop_request(SIGHUP);  // the first request counts
                  stop_if_requested();
                  return 0;
              }),
              128 + SIGTERM);
}

TEST_F(RunProgram, AStopWithoutASignalEndsAsCtrlCWould) {
    stop_request(0);
    EXPECT_TRUE(stop_requested());
    EXPECT_EQ(stop_status(), 128 + SIGINT);
}

// The first signal is only recorded, for the show to act on; a second one, when the program has
// not reacted, ends it at once.
TEST(SignalsDeathTest, TheFirstSignalAsksTheSecondEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            signals_install();
            std::raise(SIGTERM);
            if (stop_status() != 128 + SIGTERM) std::_Exit(97);
            std::raise(SIGINT);
            std::_Exit(99);  // not ended
        },
        testing::KilledBySignal(SIGINT), "");
}
}  // namespace
