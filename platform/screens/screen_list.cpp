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

// A new screen is one more line here.
const std::vector<ScreenChoice>& screen_list() {
    static const std::vector<ScreenChoice> list = {
        {"window", make<WindowScreen>},
        {"terminal", make<TerminalScreen>},
        {"unseen", make<UnseenScreen>},
    };
    return list;
}
