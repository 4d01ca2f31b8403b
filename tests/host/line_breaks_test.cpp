/*
 * Checks how line breaks in console output are rewritten for two destinations, a terminal and a
 * text stream. The writes of a case go through append_line_breaks with one LineBreakState, which
 * remembers a carriage return from one write to the next, and the collected string is compared.
 * The second test puts append_line_start between some text and an "x", so it sees both what the
 * line start adds and whether a held return still comes out afterwards.
 */
#include "platform/host/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The writes one after another, as the console makes them: a "\r\n" may come in two.
std::string written(LineBreakDestination destination, const std::vector<std::string>& writes) {
    // One state serves the whole sequence. With a fresh one for each write, the "\n" of {"ab\r",
    // "\ncd"} would pass for a lone LF, and the terminal would get "ab\r\r\ncd" instead of
    // "ab\r\ncd".
    LineBreakState state;
    std::string out;
    for (const std::string& text : writes) append_line_breaks(destination, text.data(), text.size(), state, out);
    return out;
}

TEST(LineBreaks, EachBreakAsTheTerminalOrTheTextStreamTakesIt) {
    struct Case {
        const char* what;
        std::vector<std::string> writes;
        std::string terminal;
        std::string text_stream;
    } cases[] = {
        {"text without breaks", {"Do you want to continue (y/n)? "}, "Do you want to continue (y/n)? ",
         "Do you want to continue (y/n)? "},
        {"a CR LF pair is one break", {"ab\r\ncd\r\n"}, "ab\r\ncd\r\n", "ab\ncd\n"},
        {"a lone LF after a line is a break of its own", {"ab\r\n\ncd"}, "ab\r\n\r\ncd", "ab\n\ncd"},
        {"lone LFs only", {"ab\n\ncd\n"}, "ab\r\n\r\ncd\r\n", "ab\n\ncd\n"},
        {"a pair split between writes", {"ab\r", "\ncd"}, "ab\r\ncd", "ab\ncd"},
        {"a pair split around an empty write", {"ab\r", "", "\n"}, "ab\r\n", "ab\n"},
        {"a return then text overwrites the line", {"abc\rxy"}, "abc\rxy", "abc\rxy"},
        {"a return held across writes until text comes", {"abc\r", "xy"}, "abc\rxy", "abc\rxy"},
        {"a return before a pair: the prompt's Enter echoed", {"(y/n)? ", "\r", "\r\n\nOkay."},
         "(y/n)? \r\r\n\r\nOkay.", "(y/n)? \n\nOkay."},
        {"returns in a row are one in a text stream", {"a\r\r\rb"}, "a\r\r\rb", "a\rb"},
        {"a return at the end goes nowhere in a text stream", {"ab\r"}, "ab\r", "ab"},
        {"LF CR is a break, then a return", {"ab\n\rcd"}, "ab\r\n\rcd", "ab\n\rcd"},
        {"other control characters as they stand", {"a\a\bb\x1b"}, "a\a\bb\x1b", "a\a\bb\x1b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(LineBreakDestination::terminal, c.writes), c.terminal) << c.what;
        // A text stream gets a return only once the next byte has decided about it: an LF makes
        // the two one "\n", text brings the "\r" out, and the end of the writes drops it.
        EXPECT_EQ(written(LineBreakDestination::text_stream, c.writes), c.text_stream) << c.what;
    }
}

// Text after the line start begins at the line's start, and no return held before it comes out.
TEST(LineBreaks, ALineStartBreaksOnlyALineWithText) {
    struct Case {
        const char* what;
        std::string before;
        std::string terminal;  // what the line start adds
        std::string text_stream;
    } cases[] = {
        {"nothing written yet", "", "", ""},
        {"after the prompt's answer", "(y/n)? y", "\r\n", "\n"},
        {"after a break", "Thanks!\r\n\n", "", ""},
        {"after a return on a line with text", "abc\r", "\n", "\n"},
        {"after a return on an empty line", "ab\r\n\r", "", ""},
    };
    for (const auto destination : {LineBreakDestination::terminal, LineBreakDestination::text_stream}) {
        const bool terminal = destination == LineBreakDestination::terminal;
        for (const Case& c : cases) {
            LineBreakState state;
            std::string out;
            append_line_breaks(destination, c.before.data(), c.before.size(), state, out);
            // Taken before the line start, so the table names only what that call adds. For
            // "abc\r" the terminal already has the return and needs just "\n"; the text stream has
            // only "abc", and the "\n" takes the held return's place.
            const std::string before = out;
            append_line_start(destination, state, out);
            // The "x" would bring out a return that is still held: after "ab\r\n\r" the text
            // stream must end as "ab\nx", not "ab\n\rx".
            append_line_breaks(destination, "x", 1, state, out);
            EXPECT_EQ(out, before + (terminal ? c.terminal : c.text_stream) + "x")
                << c.what << (terminal ? " (terminal)" : "");
        }
    }
}

}  // namespace
