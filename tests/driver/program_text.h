// The program's text as it reaches standard output: on a terminal with its colours and each line
// break as CR LF, or on a pipe or in a file without colours and each line break one LF.
#pragma once
#include <string>

namespace program_text {

inline const std::string grey = "\x1b[37;40m";
inline const std::string green = "\x1b[32;40m";
inline const std::string light_green = "\x1b[92;40m";
inline const std::string light_cyan = "\x1b[96;40m";
inline const std::string light_red = "\x1b[91;40m";
inline const std::string clear = "\x1b[2J\x1b[H";
inline const std::string reset = "\x1b[0m";
inline const std::string screen_entered = "\x1b[?1049h";  // the show has begun on the terminal's alternate screen
inline const std::string screen_left = "\x1b[?1049l";

inline std::string line_break(bool terminal) { return terminal ? "\r\n" : "\n"; }

inline std::string warning(bool terminal) {
    auto c = [terminal](const std::string& sequence) { return terminal ? sequence : std::string(); };
    const std::string n = line_break(terminal);
    return c(grey) + c(clear) + c(light_red) + "Vintrell by Quorlax" + n + n + c(light_green) + "WARNING: " + c(green) +
           "This intro was written in two days and designed to be run" + n +
           "exactly once for recording onto videotape.  It requires a 386 with VGA." + n +
           "If you don't have these, Vintrell will die without warning.  It" + n +
           "may also die anyway for no reason at all." + n + n + "If you don't have a 386 with VGA, give up now." + n +
           n + c(light_red) + "Do you want to continue (y/n)? ";
}
// After the answer's echo: a terminal's screen is cleared, a pipe's text goes on on a new line.
inline std::string thanks(bool terminal) {
    auto c = [terminal](const std::string& sequence) { return terminal ? sequence : std::string(); };
    const std::string n = line_break(terminal);
    return c(grey) + (terminal ? clear : n) + c(light_cyan) + "Thanks for watching " + c(light_green) + "Vintrell" +
           c(light_cyan) + " by Quorlax!" + n + n;
}
inline std::string farewell(bool terminal) {
    const std::string n = line_break(terminal);
    return (terminal ? grey : "") + n + n + "Okay.  See you." + n;
}
inline std::string stopped(bool terminal) {
    const std::string n = line_break(terminal);
    return n + n + "Vintrell was stopped." + n;
}

}  // namespace program_text
