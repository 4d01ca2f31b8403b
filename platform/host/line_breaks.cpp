/*
 * Rewrites console output byte by byte for a terminal or a text stream. LineBreakState has to be
 * carried from call to call, so that a "\r\n" split between two writes still comes out as one
 * break.
 */
#include "platform/host/line_breaks.h"

void append_line_breaks(LineBreakDestination destination, const char* text, size_t size, LineBreakState& state,
                        std::string& out) {
    const bool terminal = destination == LineBreakDestination::terminal;
    for (size_t k = 0; k < size; ++k) {
        const char byte = text[k];
        if (byte == '\r') {
            if (terminal) {
                out += '\r';
            }
            state.after_return = true;
            continue;
        }
        if (byte == '\n') {
            // On a terminal the return of a "\r\n" pair has gone out already.
            out += terminal && !state.after_return ? "\r\n" : "\n";
            state.line_has_text = false;
        } else {
            // The held return goes out now that text follows it: a text stream gets "50%\r60%"
            // unchanged, while "done\r\n" becomes "done\n".
            if (!terminal && state.after_return) {
                out += '\r';
            }
            out += byte;
            state.line_has_text = true;
        }
        state.after_return = false;
    }
}

void append_line_start(LineBreakDestination destination, LineBreakState& state, std::string& out) {
    if (state.line_has_text) {
        append_line_breaks(destination, "\n", 1, state, out);
    }
    state.after_return = false;
}
