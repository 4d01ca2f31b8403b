// The console's line breaks as its destination takes them. The program writes a break as "\r\n"
// or as a lone "\n" (after a line already returned), and a lone "\r" to go back to the line's
// start. A terminal in the program's modes needs both bytes to reach the next line's start; a
// pipe or a file holds text, where one "\n" ends a line and a return followed by a break means
// nothing.
#pragma once
#include <cstddef>
#include <string>

enum class LineBreakDestination { terminal, text_stream };

// What has gone out so far, carried from one write to the next: a "\r\n" pair may be split.
struct LineBreakState {
    bool after_return = false;   // the last byte was '\r'; in a text stream it is still held back
    bool line_has_text = false;  // something stands on the line the output is on
};

// Appends text to out as the destination takes it: each break once, in its form ("\r\n" on a
// terminal, "\n" in a text stream); a return at once on a terminal, and in a text stream only
// when more text follows it on the same line; every other byte as it stands.
void append_line_breaks(LineBreakDestination destination, const char* text, size_t size, LineBreakState& state,
                        std::string& out);

// Text to come starts at the start of a line: a break unless the line is empty.
void append_line_start(LineBreakDestination destination, LineBreakState& state, std::string& out);
