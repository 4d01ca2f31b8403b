#include "platform/screens/screen_list.h"

#include "platform/screens/terminal_screen.h"
#include "platform/screens/unseen_screen.h"
#include "platform/screens/window_screen.h"

namespace {
template <typename ScreenType>
std::unique_ptr<Screen> make() {
    return std::make_unique<ScreenType>();
}
}  // namespace

// A new screen is one more line here (and its name among the options, program_options.cpp).
std::vector<ScreenChoice> screen_list(const ScreenOptions& options) {
    std::vector<ScreenChoice> list = {
        {"window", [options] { return std::make_unique<WindowScreen>(options); }},
        {"terminal", make<TerminalScreen>},
        {"unseen", make<UnseenScreen>},
    };
    std::erase_if(list, [&](const ScreenChoice& choice) {
        return !options.only.empty() && options.only != choice.name;
    });
    return list;
}
