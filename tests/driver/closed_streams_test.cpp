// Programs started with a standard stream closed (`vintrell <&-`, `vintrell-capture >&-`): the
// descriptors they open later take none of the stream's numbers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string show = VINTRELL_BUILD_DIR "/vintrell";
const std::string capture = VINTRELL_BUILD_DIR "/vintrell-capture";

struct Outcome {
    int exit_status = -1;  // -1 when it did not exit normally
    std::string output;    // its standard output, unless that is the stream closed
};

// The program with one stream closed, its standard output (when open) on a pipe read here and the
// other streams on /dev/null. A program that hangs is ended by SIGALRM after a while.
Outcome run_with_stream_closed(const std::vector<std::string>& arguments, int stream) {
    int output[2];
    if (pipe(output) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        for (int other = STDIN_FILENO; other <= STDERR_FILENO; ++other) dup2(null, other);
        dup2(output[1], STDOUT_FILENO);
        for (int fd : {null, output[0], output[1]}) close(fd);
        close(stream);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        alarm(20);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) outcome.output.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Declined at the prompt, the show draws no frame: the digest stays empty, whichever stream is
// closed (before, it took the closed stream's number and got the program's text or the summary).
TEST(ClosedStreams, TheDigestGetsNoneOfTheirText) {
    char pattern[] = "/tmp/vintrell-streams-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path directory = pattern;
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        const std::string digest = directory / ("digest-" + std::to_string(stream) + ".txt");
        const Outcome run = run_with_stream_closed({capture, "--answer", "n", "--time", "1000", "--digest", digest}, stream);
        EXPECT_EQ(run.exit_status, 0) << stream;
        std::ifstream in(digest);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "") << stream;
    }
    fs::remove_all(directory);
}

// With its input closed, the program finds that no answer comes and says goodbye (before, the
// input's number went to a pipe of the program's own, and the prompt waited on it for ever).
TEST(ClosedStreams, AClosedInputGivesNoAnswer) {
    const Outcome run = run_with_stream_closed({show}, STDIN_FILENO);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(run.output.ends_with("(y/n)? \n\nOkay.  See you.\n")) << run.output;
}

}  // namespace
