// The program's answers to signals. The ones that end a program (SIGINT, SIGTERM, SIGHUP): the
// first becomes a stop request that the show acts on at its next frame or key wait; a second one,
// when the program has not reacted, ends it at once with the terminal restored. SIGQUIT (Ctrl+\)
// ends it at once as its default action does, the terminal restored first. SIGPIPE is ignored.
// SIGTSTP and SIGCONT (Ctrl+Z, fg): job_control.h.
#pragma once

// Once, after terminal_prepare().
void signals_install();
