// The program's text as it writes it: on a terminal with its colours, or on a pipe without them.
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

inline std::string warning(bool colour) {
    auto c = [colour](const std::string& sequence) { return colour ? sequence : std::string(); };
    return c(grey) + c(clear) + c(light_red) + "Vintrell by Quorlax\r\n\n" + c(light_green) + "WARNING: " + c(green) +
           "This intro was written in two days and designed to be run\r\n"
           "exactly once for recording onto videotape.  It requires a 386 with VGA.\r\n"
           "If you don't have these, Vintrell will die without warning.  It\r\n"
           "may also die anyway for no reason at all.\r\n\n"
           "If you don't have a 386 with VGA, give up now.\r\n\n" +
           c(light_red) + "Do you want to continue (y/n)? ";
}
inline std::string thanks(bool colour) {
    auto c = [colour](const std::string& sequence) { return colour ? sequence : std::string(); };
    return c(grey) + c(clear) + c(light_cyan) + "Thanks for watching " + c(light_green) + "Vintrell" + c(light_cyan) +
           " by Quorlax!\r\n\n";
}
inline std::string farewell(bool colour) { return (colour ? grey : "") + "\r\n\nOkay.  See you.\r\n"; }

}  // namespace program_text
