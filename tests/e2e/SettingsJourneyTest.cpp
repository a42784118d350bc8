// Every setting changed through the settings popup of the real binary, by clicks: each one is
// in effect at once where a headless game can show it, and all of them are still so after the
// process is killed and started again.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DriverCommand.h"
#include "support/DriverScript.h"
#include "support/Process.h"

namespace {
namespace settings_journey {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::driverCommand;
using testing_support::DriverScript;
using testing_support::TempDir;

const std::string kPopup = "Canvas/m_sysSetView/";

Json click(const std::string& name) { return driverCommand("click", {{"path", kPopup + name}}); }
Json frames(int n) { return driverCommand("advance", {{"frames", n}}); }

// Runs the commands in a fresh process on `data`; every command must succeed, "kill" ends it.
std::vector<Json> session(const TempDir& data, const DriverScript& script) {
    // The data directory carries the state from one session to the next: passing the same TempDir
    // again makes the second process a restart of the first.
    const auto answers = answerLines(script.launch(data.path(), {}, 240).out);
    script.expectEachOk(answers);
    return answers;
}

std::vector<Json> repeat(int n, const Json& c) { return std::vector<Json>(static_cast<std::size_t>(n), c); }

TEST(SettingsJourney, EverySettingChangedInThePopupIsAppliedAndSurvivesAKill) {
    TempDir data;
    DriverScript first({driverCommand("menu"), frames(30),
                        driverCommand("click", {{"path", "Canvas/SafeArea/m_downBg/clickSysSet"}}), frames(30)});
    auto add = [&](const std::vector<Json>& more) {
        for (const Json& line : more) first.add(line);
    };
    // Clicks are steps relative to the defaults of an empty data directory: three steps down reach
    // 70 and five reach 50, so each is worth ten points from 100.
    add(repeat(3, click("musicVolumeDown")));    // 70
    add(repeat(5, click("effectsVolumeDown")));  // 50
    // A control is clicked only after the tab of its page, because a click on a hidden object is
    // refused.
    add({click("clickPageControls")});
    // From the default of 0.35, seven steps of 0.05 give 0.35 + 7 * 0.05 = 0.70.
    add(repeat(7, click("steerDegreesPerPixelUp")));       // 0.70
    add(repeat(3, click("keyTurnDegreesPerSecondDown")));  // 90
    add({click("clickPageDisplay"), click("fullscreenSwitch"), click("vsyncSwitch")});
    // The switch moves along a list from the default of 60, so the third click lands on no cap,
    // which is stored as 0.
    add(repeat(3, click("frameCapSwitch")));  // 120, 144, none
    add({click("showFpsSwitch"), frames(1)});
    const std::size_t fpsShownAt = first.get("ShowFPS", "activeInHierarchy");
    // The settings query comes right before the kill so that its answer is the last one, as
    // answers.back() relies on. The kill leaves no orderly exit to save in, so each change must be
    // stored by then.
    add({click("clickPageMore"), click("languageSwitch"), click("reducedMotionSwitch"), click("colourIndependentObstaclesSwitch"),
         click("highContrastHudSwitch"), click("largerTextSwitch"), driverCommand("settings"), driverCommand("kill")});
    const auto answers = session(data, first);
    ASSERT_EQ(answers.size(), first.size() - 1);  // no answer to the kill
    EXPECT_EQ(answers[fpsShownAt]["value"], true) << "the frame-rate readout shows at once";
    // The whole document is compared, so settings that no click touched, such as renderScale and
    // guideStep, are pinned too, and a new setting must be added here. Numbers are compared
    // exactly: seven steps must come out as 0.7, not as a rounding neighbour. In an ordered_json
    // the order of the keys counts as well.
    const Json expected = Json::parse(R"({"musicVolume":70,"effectsVolume":50,"steerDegreesPerPixel":0.7,
        "keyTurnDegreesPerSecond":90.0,"bindings":[],"fullscreen":true,"vsync":false,"frameCap":0,"showFps":true,
        "renderScale":1.0,"dynamicResolution":false,"language":"zh-CN","reducedMotion":true,"colourIndependentObstacles":true,"highContrastHud":true,"largerText":true,
        "guideStep":0})");
    EXPECT_EQ(answers.back()["value"], expected) << answers.back().dump();

    // Started again: the same settings, shown in the popup and in effect.
    DriverScript second;
    // Read before any command that could change a setting, so it shows what was loaded from disk.
    const std::size_t stored = second.cmd("settings");
    const std::size_t fpsShown = second.get("ShowFPS", "activeInHierarchy");
    second.cmd("menu");
    second.frames(30);
    second.click("Canvas/SafeArea/m_downBg/clickSysSet");
    second.frames(30);
    const std::size_t musicShown = second.get(kPopup + "musicVolumeValue", "text");
    const std::size_t frameCapShown = second.get(kPopup + "frameCapValue", "text");
    const std::size_t languageShown = second.get(kPopup + "languageValue", "text");
    second.add(click("clickBack"));
    const std::size_t tapVolume =
        second.get("AudioManager/ButtonTAp", "volume");  // the back button's sound, at the effects volume
    second.cmd("run", {{"tp", 0}});
    second.frames(3);
    const std::size_t musicVolume = second.get("AudioManager/bgm", "volume");
    second.cmd("pointer", {{"action", "down"}, {"x", 360}, {"y", 800}});
    second.frames(1);
    second.cmd("pointer", {{"action", "move"}, {"x", 370}, {"y", 800}});
    second.frames(1);
    second.cmd("pointer", {{"action", "up"}, {"x", 370}, {"y", 800}});
    second.frames(1);
    // Taken before the key is pressed, so the key's turn can be measured as the difference from
    // the drag's.
    const std::size_t dragged = second.get("m_ballBgObj", "localEuler");
    second.cmd("key", {{"key", "right"}, {"action", "down"}});
    second.seconds(0.5);
    second.cmd("key", {{"key", "right"}, {"action", "up"}});
    second.frames(1);
    const std::size_t turned = second.get("m_ballBgObj", "localEuler");
    second.cmd("quit");
    const auto again = session(data, second);
    // Unlike a kill, quit is answered, so there are as many answers as commands.
    ASSERT_EQ(again.size(), second.size());
    EXPECT_EQ(again[stored]["value"], expected);
    EXPECT_EQ(again[fpsShown]["value"], true);
    EXPECT_EQ(again[musicShown]["value"], "70");
    EXPECT_EQ(again[frameCapShown]["value"], "无") << "the popup reads in the stored language";
    EXPECT_EQ(again[languageShown]["value"], "简体中文");
    EXPECT_NEAR(again[tapVolume]["value"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(again[musicVolume]["value"].get<double>(), 0.7, 1e-6);
    // Element 2 of the Euler angles is z, the axis the steering turns about.
    const double dragTurn = again[dragged]["value"][2].get<double>();
    EXPECT_NEAR(dragTurn, 7.0, 1e-3) << "10 pixels at 0.70 degrees a pixel";
    // Half a second at 90 degrees a second (to a frame either way).
    EXPECT_NEAR(again[turned]["value"][2].get<double>() - dragTurn, 45.0, 3.0);
}

// Without a mouse: Tab reaches every control of the page shown, Return presses the focused one,
// and so does the pad's A; a tab pressed by the keys shows its page.
TEST(SettingsJourney, ThePopupIsUsedByTheKeysAndThePad) {
    const std::vector<Json> open = {driverCommand("menu"), frames(30),
                                    driverCommand("click", {{"path", "Canvas/SafeArea/m_downBg/clickSysSet"}}), frames(30)};
    // Puts the steps that open the popup first, so both processes below start from the same screen
    // and the focus order read in one holds in the other.
    auto withOpen = [&](std::vector<Json> more) {
        std::vector<Json> all = open;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The probe has a data directory of its own, so nothing it stores can alter the defaults the
    // second process starts with.
    TempDir probe;
    const auto reach = session(probe, DriverScript(withOpen({driverCommand("focus")})));
    ASSERT_EQ(reach.size(), open.size() + 1);
    std::vector<std::string> order;
    for (const Json& p : reach.back()["reachable"]) order.push_back(p.get<std::string>());
    // Matches the end of the path and returns order.size() when nothing matches, so a result is
    // valid only if it is less than that.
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

    DriverScript script(withOpen({}));
    // The first Tab focuses index 0, so index down takes down + 1 presses: seven for index 6.
    for (std::size_t i = 0; i <= down; ++i) script.tap("tab");
    script.tap("return");
    script.padTap("a");
    const std::size_t volumes = script.cmd("settings");
    // Back to the Display tab: Tab wraps round the same controls.
    for (std::size_t i = 0; i < (display + order.size() - down) % order.size(); ++i) script.tap("tab");
    // The taps above go forward only, and order.size() is added before the subtraction to keep the
    // unsigned result from wrapping below zero. With 14 controls, down at 6 and display at 2, that
    // is (2 + 14 - 6) % 14 = 10 taps.
    script.tap("return");
    const std::size_t displayShown = script.get(kPopup + "PageDisplay", "activeInHierarchy");
    const std::size_t soundShown = script.get(kPopup + "PageSound", "activeInHierarchy");
    TempDir data;
    const auto answers = session(data, script);
    ASSERT_EQ(answers.size(), script.size());
    // Two steps of ten: 100, 90, 80. A result of 90 would mean that one of the two presses was
    // lost.
    EXPECT_EQ(answers[volumes]["value"]["musicVolume"], 80) << "Return, then the pad's A, each stepped it down";
    EXPECT_EQ(answers[displayShown]["value"], true);
    EXPECT_EQ(answers[soundShown]["value"], false);
}

}  // namespace settings_journey
}  // namespace
