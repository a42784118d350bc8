// The settings popup's rows: each press moves its setting to the next value a player can read,
// stopping at the ends of a range and wrapping round a list of choices.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/SettingRows.h"

namespace {

using gyro::GameSettings;
using gyro::SettingRow;

// All presses of a case act on the same settings object, so each expected text continues from the
// one before it.
TEST(SettingRows, EachPressMovesToTheNextValueShownAndStopsOrWrapsAtTheEnds) {
    struct Case {
        const char* key;
        std::function<void(GameSettings&)> from;
        int direction;
        std::vector<std::string> shown;  // after each press
    };
    // A press that would pass the end of a range lands on the end: volume 15 goes down to 5 and
    // then to 0, not -5, and a drag turn of 1.97 goes up to 2.00, not 2.02. Lists start over
    // instead, so the frame cap goes from 144 to None and then to 60.
    const std::vector<Case> cases = {
        {"musicVolume", [](GameSettings&) {}, 1, {"100", "100"}},
        {"musicVolume", [](GameSettings& s) { s.musicVolume = 15; }, -1, {"5", "0", "0"}},
        {"effectsVolume", [](GameSettings&) {}, -1, {"90", "80"}},
        {"steerDegreesPerPixel", [](GameSettings&) {}, 1, {"0.40", "0.45", "0.50"}},
        {"steerDegreesPerPixel", [](GameSettings& s) { s.steerDegreesPerPixel = 0.1; }, -1, {"0.05", "0.05"}},
        {"steerDegreesPerPixel", [](GameSettings& s) { s.steerDegreesPerPixel = 1.97; }, 1, {"2.00", "2.00"}},
        {"keyTurnDegreesPerSecond", [](GameSettings& s) { s.keyTurnDegreesPerSecond = 60.0; }, -1, {"30/s", "30/s"}},
        {"keyTurnDegreesPerSecond", [](GameSettings& s) { s.keyTurnDegreesPerSecond = 700.0; }, 1, {"720/s", "720/s"}},
        {"frameCap", [](GameSettings&) {}, 1, {"120", "144", "None", "60"}},
        {"frameCap", [](GameSettings&) {}, -1, {"None", "144"}},
        {"language", [](GameSettings&) {}, 1, {"简体中文", "English", "简体中文"}},
        {"language", [](GameSettings& s) { s.language = "zh-CN"; }, -1, {"English"}},
        {"vsync", [](GameSettings&) {}, 1, {"Off", "On"}},
        {"largerText", [](GameSettings&) {}, -1, {"On", "Off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " by " << c.direction);
        const SettingRow* row = gyro::findSettingRow(c.key);
        ASSERT_NE(row, nullptr);
        // Starts from the defaults for every case, and the case then changes only the field it
        // needs.
        GameSettings s;
        c.from(s);
        for (const std::string& want : c.shown) {
            row->step(s, c.direction);
            EXPECT_EQ(row->show(s), want);
        }
    }
}

TEST(SettingRows, StepsOfTheDragTurnLandOnHundredthsEveryTime) {
    const SettingRow* row = gyro::findSettingRow("steerDegreesPerPixel");
    ASSERT_NE(row, nullptr);
    GameSettings s;
    // Twenty steps of 0.05 go from 0.35 to 1.35, short of the 2.00 limit, so the way back has the
    // same number of steps.
    for (int i = 0; i < 20; ++i) row->step(s, 1);
    for (int i = 0; i < 20; ++i) row->step(s, -1);
    // Compared exactly on purpose: adding 0.05 over and over without rounding could end a tiny
    // fraction away from 0.35.
    EXPECT_EQ(s.steerDegreesPerPixel, 0.35);
}

TEST(SettingRows, EveryRowNamesAFieldOfTheDocumentOnce) {
    const auto doc = platform::json::toJson(GameSettings{});
    std::vector<std::string> seen;
    for (const SettingRow& r : gyro::settingRows()) {
        // The key must also be a field name in the saved form of the settings, so a misspelt row
        // is caught here.
        EXPECT_TRUE(doc.contains(r.key)) << r.key;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), r.key), 0) << r.key << " twice";
        seen.push_back(r.key);
    }
    EXPECT_EQ(gyro::findSettingRow("noSuchSetting"), nullptr);
}

}  // namespace
