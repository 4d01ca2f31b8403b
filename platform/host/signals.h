// The signals that end a program (SIGINT, SIGTERM, SIGHUP): the first becomes a stop request
// that the show acts on at its next frame or key wait; a second one, when the program has not
// reacted, ends it at once with the terminal restored.
#pragma once

void signals_install();
