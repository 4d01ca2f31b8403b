// A request from outside the program to stop it: a signal, a closed window. It is recorded here,
// from any thread or a signal handler, and acted on in the show's own thread: the screens call
// stop_if_requested() at each frame and key wait, and run_program() closes the program down.
#pragma once

constexpr int stop_status_base = 128;  // a stopped program ends as a shell reports a signal

// Async-signal-safe. The first request counts; signal_number is 0 for a request without one.
void stop_request(int signal_number);
bool stop_requested();
// The exit status a stopped program ends with: 128 + the signal (SIGINT for a closed window).
int stop_status();

// On the show's thread: a pending request ends the program through process_exit(stop_status()).
void stop_if_requested();

// A descriptor that becomes readable once a stop is requested, so that a wait in poll() ends
// however late the request comes (-1 if it cannot be made). Made at its first call, on the show's
// thread: descriptors 0-2 are taken by then.
int stop_request_descriptor();

void stop_request_clear();  // for tests
