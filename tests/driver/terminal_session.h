// Runs a program on a fresh pseudo-terminal (or on pipes) as a user would, and records how it
// left the terminal.
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct SessionResult {
    std::string output;         // every byte the program wrote, as written
    int exit_status = -1;       // -1 when it did not exit normally
    int signal = 0;             // the signal that ended it, if one did
    bool modes_restored = false;  // the terminal's modes are those it started with
    int unread_input = -1;      // bytes typed that the program left unread
};

struct SessionPlan {
    std::string program;
    std::vector<std::string> arguments;  // the first is argv[0]
    std::string directory;               // the current directory for the program
    std::string keys;                    // typed once the prompt has appeared
    int signal_at_prompt = 0;            // sent instead of typing, when not 0
    std::string interrupt_when;          // after typing: once this text appears, SIGINT is sent
    // Set for the program, over those of a user on a plain terminal (no display named).
    std::vector<std::pair<std::string, std::string>> environment = {};
};

// The terminal's size in a session: small, so that a whole picture is quick to write and check.
constexpr int session_columns = 60;
constexpr int session_rows = 20;

// A program on a fresh pseudo-terminal whose output is not post-processed, so bytes arrive as
// written. It runs as a job-control shell runs a command: in a process group of its own, in the
// terminal's foreground, so that Ctrl+Z stops it and the terminal's keys send their signals.
class TerminalSession {
public:
    struct Options {
        // Standard output on a pipe whose reader takes this many bytes and goes away, as
        // `| head -c N` does (the terminal keeps standard input and error); -1: the terminal.
        int output_pipe_bytes = -1;
        bool output_held = false;  // the terminal's output stopped from the start (release_output)
    };

    explicit TerminalSession(const SessionPlan& plan) : TerminalSession(plan, Options()) {}
    TerminalSession(const SessionPlan& plan, const Options& options);
    ~TerminalSession();  // a program still running is killed
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Reads the program's output until done() holds; false when it does not within the patience.
    bool wait_until(const std::function<bool()>& done);
    // Until text appears in the output at or after from.
    bool wait_for(const std::string& text, size_t from = 0);

    void type(const std::string& keys);
    void send(int signal_number);
    // To one of the program's threads other than its first, as the system may choose any thread
    // that does not block the signal; false when it has no other thread.
    bool send_to_other_thread(int signal_number);
    void release_output();

    bool stopped() const { return stopped_; }  // stopped by a signal (Ctrl+Z, SIGSTOP)
    bool ended() const { return ended_; }
    bool catches(int signal_number) const;     // the program has its own handler for the signal
    int unread_input() const;                  // bytes typed that the program has not read yet
    termios modes() const;
    bool has_modes(const termios& modes) const;
    bool modes_as_found() const { return has_modes(found_); }
    // What a shell does when its job stops: the terminal's modes back as they were found.
    void set_found_modes();

    const std::string& output() const { return output_; }
    const std::string& piped_output() const { return piped_; }  // what the pipe's reader took

    // Reads until the program ends (killing it if it does not within the patience).
    SessionResult finish();

private:
    void read_available(int timeout_ms);
    void read_status();

    int master_ = -1;
    int slave_ = -1;
    int status_reader_ = -1;  // the wait statuses the session's shell reports
    int pipe_reader_ = -1;
    int pipe_wanted_ = -1;
    pid_t shell_ = -1;
    pid_t program_ = -1;
    termios found_{};
    std::string output_;
    std::string piped_;
    bool stopped_ = false;
    bool ended_ = false;
    int status_ = 0;
};

// The program on a pseudo-terminal as a plan says, from start to end.
SessionResult run_on_terminal(const SessionPlan& plan);

// The program with standard input and output on pipes; keys are its whole input.
SessionResult run_on_pipes(const SessionPlan& plan);
