#pragma once
// Key sets of the event bus. A key is the member's name written out (toString).
// Only PUBLIC_EVENT_TYPE is published or listened to.

#include <string_view>

namespace gyro {

enum class PUBLIC_EVENT_TYPE {
    COMMON_BUTTON_CLICK = 0,
    COMMON_CLOSEBUTTON_CLICK = 1,
    COMMON_LIST_MOVE = 2,
    COMMON_MENU_CHANGE = 3,
    COMMON_DIALOG_OPEN = 4,
    COMMON_DIALOG_CLOSE = 5,
};

enum class COMMON_EVENT_TYPE {
    USER_INFO_UPDATE = 0,
    CHAT_LIST_UPDATE = 1,
    CHAT_CARDINFO_UPDATA = 2,
};

enum class GAME_EVENT_TYPE {
    GAME_LOGIN = 0,
    GAME_RANKINFO = 1,
    GAME_VIEWRANKINFO = 2,
    GAME_VIEWOTHERROOM = 3,
    GAME_ITEM_GET = 4,
    GAME_FRIENDINFO = 5,
};

enum class TEST_EVENT_TYPE {
    TEST_CHANGE_EQUP = 0,
};

// The toast key: its argument is the text to show (std::string). Any layer may raise one.
inline constexpr const char* kShowTipsEvent = "ShowTips";

// The member's name; "" for a value outside the enumeration.
std::string_view toString(PUBLIC_EVENT_TYPE type);
std::string_view toString(COMMON_EVENT_TYPE type);
std::string_view toString(GAME_EVENT_TYPE type);
std::string_view toString(TEST_EVENT_TYPE type);

}  // namespace gyro
