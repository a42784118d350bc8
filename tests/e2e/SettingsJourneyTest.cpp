// Every setting changed through the settings popup of the real binary, by clicks: each one is
// in effect at once where a headless game can show it, and all of them are still so after the
// process is killed and started again.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DriverCommand.h"
#include "support/Process.h"

namespace {
namespace settings_journey {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::driverCommand;
using testing_support::runProcess;
using testing_support::TempDir;

const std::string kPopup = "Canvas/m_sysSetView/";

Json click(const std::string& name) { return driverCommand("click", {{"path", kPopup + name}}); }
Json get(const std::string& path, const std::string& prop) { return driverCommand("get", {{"path", path}, {"prop", prop}}); }
Json frames(int n) { return driverCommand("advance", {{"frames", n}}); }

// Runs the commands in a fresh process on `data`; every command must succeed, "kill" ends it.
std::vector<Json> session(const TempDir& data, const std::vector<Json>& script) {
    std::string input;
    for (const Json& line : script) input += line.dump() + "\n";
    const auto result =
        runProcess(GYRO_EXE, {"--headless", "--no-guide", "--data-dir", data.path(), "--script", "-"}, input, 240);
    const auto answers = answerLines(result.out);
    for (std::size_t i = 0; i < answers.size() && i < script.size(); ++i)
        EXPECT_EQ(answers[i]["ok"], true) << script[i].dump() << " -> " << answers[i].dump();
    return answers;
}

std::vector<Json> repeat(int n, const Json& c) { return std::vector<Json>(static_cast<std::size_t>(n), c); }

TEST(SettingsJourney, EverySettingChangedInThePopupIsAppliedAndSurvivesAKill) {
    TempDir data;
    std::vector<Json> first = {driverCommand("menu"), frames(30),
                               driverCommand("click", {{"path", "Canvas/SafeArea/m_downBg/clickSysSet"}}), frames(30)};
    auto add = [&](std::vector<Json> more) { first.insert(first.end(), more.begin(), more.end()); };
    add(repeat(3, click("musicVolumeDown")));    // 70
    add(repeat(5, click("effectsVolumeDown")));  // 50
    add({click("clickPageControls")});
    add(repeat(7, click("steerDegreesPerPixelUp")));       // 0.70
    add(repeat(3, click("keyTurnDegreesPerSecondDown")));  // 90
    add({click("clickPageDisplay"), click("fullscreenSwitch"), click("vsyncSwitch")});
    add(repeat(3, click("frameCapSwitch")));  // 120, 144, none
    add({click("showFpsSwitch"), frames(1), get("ShowFPS", "activeInHierarchy")});
    const std::size_t fpsShownAt = first.size() - 1;
    add({click("clickPageMore"), click("languageSwitch"), click("reducedMotionSwitch"), click("colourIndependentObstaclesSwitch"),
         click("highContrastHudSwitch"), click("largerTextSwitch"), driverCommand("settings"), driverCommand("kill")});
    const auto answers = session(data, first);
    ASSERT_EQ(answers.size(), first.size() - 1);  // no answer to the kill
    EXPECT_EQ(answers[fpsShownAt]["value"], true) << "the frame-rate readout shows at once";
    const Json expected = Json::parse(R"({"musicVolume":70,"effectsVolume":50,"steerDegreesPerPixel":0.7,
        "keyTurnDegreesPerSecond":90.0,"bindings":[],"fullscreen":true,"vsync":false,"frameCap":0,"showFps":true,
        "renderScale":1.0,"dynamicResolution":false,"language":"zh-CN","reducedMotion":true,"colourIndependentObstacles":true,"highContrastHud":true,"largerText":true,
        "guideStep":0})");
    EXPECT_EQ(answers.back()["value"], expected) << answers.back().dump();

    // Started again: the same settings, shown in the popup and in effect.
    const std::vector<Json> second = {
        driverCommand("settings"),
        get("ShowFPS", "activeInHierarchy"),
        driverCommand("menu"),
        frames(30),
        driverCommand("click", {{"path", "Canvas/SafeArea/m_downBg/clickSysSet"}}),
        frames(30),
        get(kPopup + "musicVolumeValue", "text"),
        get(kPopup + "frameCapValue", "text"),
        get(kPopup + "languageValue", "text"),
        click("clickBack"),
        get("AudioManager/ButtonTAp", "volume"),  // the back button's sound, at the effects volume
        driverCommand("run", {{"tp", 0}}),
        frames(3),
        get("AudioManager/bgm", "volume"),
        driverCommand("pointer", {{"action", "down"}, {"x", 360}, {"y", 800}}),
        frames(1),
        driverCommand("pointer", {{"action", "move"}, {"x", 370}, {"y", 800}}),
        frames(1),
        driverCommand("pointer", {{"action", "up"}, {"x", 370}, {"y", 800}}),
        frames(1),
        get("m_ballBgObj", "localEuler"),
        driverCommand("key", {{"key", "right"}, {"action", "down"}}),
        driverCommand("advance", {{"seconds", 0.5}}),
        driverCommand("key", {{"key", "right"}, {"action", "up"}}),
        frames(1),
        get("m_ballBgObj", "localEuler"),
        driverCommand("quit"),
    };
    const auto again = session(data, second);
    ASSERT_EQ(again.size(), second.size());
    EXPECT_EQ(again[0]["value"], expected);
    EXPECT_EQ(again[1]["value"], true);
    EXPECT_EQ(again[6]["value"], "70");
    EXPECT_EQ(again[7]["value"], "无") << "the popup reads in the stored language";
    EXPECT_EQ(again[8]["value"], "简体中文");
    EXPECT_NEAR(again[10]["value"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(again[13]["value"].get<double>(), 0.7, 1e-6);
    const double dragTurn = again[20]["value"][2].get<double>();
    EXPECT_NEAR(dragTurn, 7.0, 1e-3) << "10 pixels at 0.70 degrees a pixel";
    // Half a second at 90 degrees a second (to a frame either way).
    EXPECT_NEAR(again[25]["value"][2].get<double>() - dragTurn, 45.0, 3.0);
}

// Without a mouse: Tab reaches every control of the page shown, Return presses the focused one,
// and so does the pad's A; a tab pressed by the keys shows its page.
TEST(SettingsJourney, ThePopupIsUsedByTheKeysAndThePad) {
    const std::vector<Json> open = {driverCommand("menu"), frames(30),
                                    driverCommand("click", {{"path", "Canvas/SafeArea/m_downBg/clickSysSet"}}), frames(30)};
    auto withOpen = [&](std::vector<Json> more) {
        std::vector<Json> all = open;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    TempDir probe;
    const auto reach = session(probe, withOpen({driverCommand("focus")}));
    ASSERT_EQ(reach.size(), open.size() + 1);
    std::vector<std::string> order;
    for (const Json& p : reach.back()["reachable"]) order.push_back(p.get<std::string>());
    auto indexOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].ends_with(name)) return i;
        return order.size();
    };
    for (const char* name : {"clickPageSound", "clickPageControls", "clickPageDisplay", "clickPageMore", "clickSound", "clickYao",
                             "musicVolumeDown", "musicVolumeUp", "effectsVolumeDown", "effectsVolumeUp", "clickStatistics",
                             "clickKeyBindings", "clickHelp", "clickBack"})
        EXPECT_LT(indexOf(name), order.size()) << name << " is out of the keys' reach";
    const std::size_t down = indexOf("musicVolumeDown");
    const std::size_t display = indexOf("clickPageDisplay");
    ASSERT_LT(down, order.size());
    ASSERT_LT(display, order.size());

    auto tap = [](std::vector<Json>& s, const std::string& key) {
        s.push_back(driverCommand("key", {{"key", key}, {"action", "down"}}));
        s.push_back(driverCommand("key", {{"key", key}, {"action", "up"}}));
        s.push_back(frames(1));
    };
    std::vector<Json> script = withOpen({});
    for (std::size_t i = 0; i <= down; ++i) tap(script, "tab");
    tap(script, "return");
    script.push_back(driverCommand("pad", {{"button", "a"}, {"action", "down"}}));
    script.push_back(driverCommand("pad", {{"button", "a"}, {"action", "up"}}));
    script.push_back(frames(1));
    script.push_back(driverCommand("settings"));
    const std::size_t volumes = script.size() - 1;
    // Back to the Display tab: Tab wraps round the same controls.
    for (std::size_t i = 0; i < (display + order.size() - down) % order.size(); ++i) tap(script, "tab");
    tap(script, "return");
    script.push_back(get(kPopup + "PageDisplay", "activeInHierarchy"));
    script.push_back(get(kPopup + "PageSound", "activeInHierarchy"));
    TempDir data;
    const auto answers = session(data, script);
    ASSERT_EQ(answers.size(), script.size());
    EXPECT_EQ(answers[volumes]["value"]["musicVolume"], 80) << "Return, then the pad's A, each stepped it down";
    EXPECT_EQ(answers[script.size() - 2]["value"], true);
    EXPECT_EQ(answers[script.size() - 1]["value"], false);
}

}  // namespace settings_journey
}  // namespace
