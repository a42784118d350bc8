/*
 * Builds the table behind the settings popup, where each row pairs a function that words a value
 * with one that changes it. A step edits the GameSettings passed to it and nothing else; saving or
 * applying the change is left to the caller. Number rows clamp at their limits, while choice rows
 * go round through nextIndex(). The helpers for switches and volumes capture a pointer to a
 * member, so one row serves whichever settings object it is given.
 */
#include "screens/SettingRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include <fmt/format.h>

#include "frame/Texts.h"

namespace gyro {
namespace {

using Kind = SettingRow::Kind;

// The index after `at` in `direction` among `count` choices, wrapping round; the first when
// the value is not among them (`at` == count).
std::size_t nextIndex(std::size_t at, std::size_t count, int direction) {
    if (at >= count) return 0;
    // Going back adds count - 1 rather than subtracting 1, which would underflow the unsigned
    // index at 0. With four choices, back from 0 gives (0 + 3) % 4 = 3, and forward from 3 gives
    // 0.
    return (at + (direction < 0 ? count - 1 : 1)) % count;
}

SettingRow switchRow(const char* key, const char* label, bool GameSettings::*field) {
    return {key, label, Kind::Switch, [field](const GameSettings& s) { return tr(s.*field ? "settings.on" : "settings.off"); },
            [field](GameSettings& s, int) { s.*field = !(s.*field); }};
}

// Moves by 10 a press and clamps, without snapping to tens: 5 goes up to 15, while 5 down would be
// -5 and stops at 0.
SettingRow volumeRow(const char* key, const char* label, std::int32_t GameSettings::*field) {
    return {key, label, Kind::Steps, [field](const GameSettings& s) { return std::to_string(s.*field); },
            [field](GameSettings& s, int d) { s.*field = std::clamp(s.*field + 10 * d, 0, GameSettings::kMaxVolume); }};
}

// An empty code counts as the first language. An unknown one gives the number of languages, one
// past the last index, which nextIndex() takes as "not found" and answers with the first.
std::size_t languageIndex(const std::string& code) {
    const std::string chosen = code.empty() ? GameSettings::kLanguages[0] : code;
    const auto* it = std::find_if(std::begin(GameSettings::kLanguages), std::end(GameSettings::kLanguages),
                                  [&](const char* l) { return chosen == l; });
    return static_cast<std::size_t>(it - std::begin(GameSettings::kLanguages));
}

}  // namespace

const std::vector<SettingRow>& settingRows() {
    // Built once, on the first call, and never changed after that, so references to it and the row
    // pointers from findSettingRow() stay valid.
    static const std::vector<SettingRow> rows = {
        volumeRow("musicVolume", "settings.musicVolume", &GameSettings::musicVolume),
        volumeRow("effectsVolume", "settings.effectsVolume", &GameSettings::effectsVolume),
        {"steerDegreesPerPixel", "settings.steerDegreesPerPixel", Kind::Steps,
         [](const GameSettings& s) { return fmt::format("{:.2f}", s.steerDegreesPerPixel); },
         [](GameSettings& s, int d) {
             // In hundredths, so that steps of 0.05 never drift off the values shown.
             s.steerDegreesPerPixel = std::clamp(std::round((s.steerDegreesPerPixel + 0.05 * d) * 100.0) / 100.0,
                                                 GameSettings::kMinSteer, GameSettings::kMaxSteer);
         }},
        {"keyTurnDegreesPerSecond", "settings.keyTurnDegreesPerSecond", Kind::Steps,
         [](const GameSettings& s) {
             return tr("settings.perSecond", {{"n", fmt::format("{:.0f}", s.keyTurnDegreesPerSecond)}});
         },
         [](GameSettings& s, int d) {
             // One press is 30 degrees per second; the limits hold even when they are not a whole
             // number of steps away.
             s.keyTurnDegreesPerSecond =
                 std::clamp(s.keyTurnDegreesPerSecond + 30.0 * d, GameSettings::kMinKeyTurn, GameSettings::kMaxKeyTurn);
         }},
        switchRow("fullscreen", "settings.fullscreen", &GameSettings::fullscreen),
        switchRow("vsync", "settings.vsync", &GameSettings::vsync),
        {"frameCap", "settings.frameCap", Kind::Choice,
         [](const GameSettings& s) { return s.frameCap == 0 ? tr("settings.noCap") : std::to_string(s.frameCap); },
         [](GameSettings& s, int d) {
             const auto& caps = GameSettings::kFrameCaps;
             // A cap that is not in the list, such as one edited by hand, gives an index equal to
             // the list's size, so the next press lands on the first cap.
             const auto at = static_cast<std::size_t>(std::find(std::begin(caps), std::end(caps), s.frameCap) - std::begin(caps));
             s.frameCap = caps[nextIndex(at, std::size(caps), d)];
         }},
        switchRow("showFps", "settings.showFps", &GameSettings::showFps),
        {"language", "settings.language", Kind::Choice,
         [](const GameSettings& s) { return std::string(languageIndex(s.language) == 1 ? "简体中文" : "English"); },
         [](GameSettings& s, int d) {
             const auto& all = GameSettings::kLanguages;
             // Stores an explicit code, so a setting that was empty no longer is after one press.
             s.language = all[nextIndex(languageIndex(s.language), std::size(all), d)];
         }},
        switchRow("reducedMotion", "settings.reducedMotion", &GameSettings::reducedMotion),
        switchRow("colourIndependentObstacles", "settings.colourIndependentObstacles", &GameSettings::colourIndependentObstacles),
        switchRow("highContrastHud", "settings.highContrastHud", &GameSettings::highContrastHud),
        switchRow("largerText", "settings.largerText", &GameSettings::largerText),
    };
    return rows;
}

// Compares the text of the keys, not their addresses. The row returned belongs to the table.
const SettingRow* findSettingRow(std::string_view key) {
    for (const SettingRow& r : settingRows())
        if (key == r.key) return &r;
    return nullptr;
}

}  // namespace gyro
