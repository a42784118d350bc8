#pragma once
// The settings of GameSettings that the settings popup offers, one row each: how the value
// reads and how one press of a row's buttons moves it. A row of steps has a down and an up
// button; a switch or a choice one button that moves on (a choice wraps round).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/GameSettings.h"

namespace gyro {

struct SettingRow {
    enum class Kind { Steps, Switch, Choice };

    const char* key;    // the field's name in the settings document
    const char* label;  // a text key
    Kind kind;
    // The value as it reads, in the language shown.
    std::function<std::string(const GameSettings&)> show;
    // One press: +1 up or on, -1 down (a switch flips either way).
    std::function<void(GameSettings&, int direction)> step;
};

const std::vector<SettingRow>& settingRows();
// The row of the key; null when there is none.
const SettingRow* findSettingRow(std::string_view key);

}  // namespace gyro
