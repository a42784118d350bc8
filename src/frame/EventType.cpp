/*
 * Turns enumeration members into the strings used as event keys. Each toString indexes its own
 * name table by the member's numeric value, so a table must list its names in the order of those
 * values.
 */
#include "frame/EventType.h"

#include <array>

namespace gyro {

namespace {
// A negative value becomes a huge size_t in the cast, so the one upper-bound test refuses it too:
// with six names, 5 gives the last one, while 6 and -1 give an empty view.
template <std::size_t N, class E>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
    auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}
}  // namespace

std::string_view toString(PUBLIC_EVENT_TYPE type) {
    static constexpr std::array<std::string_view, 6> names{"COMMON_BUTTON_CLICK", "COMMON_CLOSEBUTTON_CLICK",
                                                           "COMMON_LIST_MOVE",    "COMMON_MENU_CHANGE",
                                                           "COMMON_DIALOG_OPEN",  "COMMON_DIALOG_CLOSE"};
    return nameOf(names, type);
}

std::string_view toString(COMMON_EVENT_TYPE type) {
    static constexpr std::array<std::string_view, 3> names{"USER_INFO_UPDATE", "CHAT_LIST_UPDATE", "CHAT_CARDINFO_UPDATA"};
    return nameOf(names, type);
}

std::string_view toString(GAME_EVENT_TYPE type) {
    static constexpr std::array<std::string_view, 6> names{"GAME_LOGIN",         "GAME_RANKINFO", "GAME_VIEWRANKINFO",
                                                           "GAME_VIEWOTHERROOM", "GAME_ITEM_GET", "GAME_FRIENDINFO"};
    return nameOf(names, type);
}

std::string_view toString(TEST_EVENT_TYPE type) {
    static constexpr std::array<std::string_view, 1> names{"TEST_CHANGE_EQUP"};
    return nameOf(names, type);
}

}  // namespace gyro
