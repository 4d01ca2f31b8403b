// Runs a program on a fresh pseudo-terminal (or on pipes) as a user would, and records how it
// left the terminal.
#pragma once
#include <csignal>
#include <string>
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
};

// The program on a pseudo-terminal whose output is not post-processed, so bytes arrive as written.
SessionResult run_on_terminal(const SessionPlan& plan);

// The program with standard input and output on pipes; keys are its whole input.
SessionResult run_on_pipes(const SessionPlan& plan);
