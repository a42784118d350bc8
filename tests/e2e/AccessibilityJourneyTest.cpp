// The accessibility switches of the settings popup, clicked in the real binary, take effect at
// once: the popup's own labels grow with larger text, and the next run shows its counters on
// dark plates and its walls outlined (their black and white pixels read back from a screenshot
// and compared with the same run without the switches).

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/PngWriter.h"
#include "support/DriverCommand.h"
#include "support/Process.h"

namespace {
namespace accessibility_journey {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::driverCommand;
using testing_support::runProcess;
using testing_support::TempDir;

const std::string kPopup = "Canvas/m_sysSetView/";

Json click(const std::string& path) { return driverCommand("click", {{"path", path}}); }
Json frames(int n) { return driverCommand("advance", {{"frames", n}}); }

struct Session {
    std::vector<Json> answers;
    std::string shot;
    Json labelsBefore, labelsAfter, plateShown;
};

// The settings popup's page of accessibility switches, the `switches` clicked there, then an
// endless run that the autopilot plays until a wall stands close ahead, and its screenshot.
Session play(const TempDir& data, const std::vector<std::string>& switches) {
    std::vector<Json> script = {driverCommand("menu"),
                                frames(30),
                                click("Canvas/SafeArea/m_downBg/clickSysSet"),
                                frames(30),
                                click(kPopup + "clickPageMore"),
                                frames(2),
                                driverCommand("controls")};
    const std::size_t before = script.size() - 1;
    for (const std::string& s : switches) script.push_back(click(kPopup + s));
    script.push_back(frames(1));
    script.push_back(driverCommand("controls"));
    const std::size_t after = script.size() - 1;
    const std::string shot = data.path() + "/run.png";
    for (Json c : {click(kPopup + "clickBack"), frames(30), driverCommand("autopilot", {{"on", true}}),
                   driverCommand("run", {{"tp", 0}}), driverCommand("advance", {{"seconds", 9.6}}),
                   driverCommand("get", {{"path", "Canvas/SafeArea/m_scoreTxtPlate"}, {"prop", "activeInHierarchy"}}),
                   driverCommand("screenshot", {{"file", shot}}), driverCommand("quit")})
        script.push_back(c);
    std::string input;
    for (const Json& line : script) input += line.dump() + "\n";
    const auto result =
        runProcess(GYRO_EXE, {"--headless", "--no-guide", "--seed", "7", "--data-dir", data.path(), "--script", "-"}, input, 240);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Session s{answerLines(result.out), shot, {}, {}, {}};
    EXPECT_EQ(s.answers.size(), script.size());
    for (std::size_t i = 0; i < s.answers.size() && i < script.size(); ++i)
        EXPECT_EQ(s.answers[i]["ok"], true) << script[i].dump() << " -> " << s.answers[i].dump();
    if (s.answers.size() == script.size()) {
        s.labelsBefore = s.answers[before];
        s.labelsAfter = s.answers[after];
        s.plateShown = s.answers[script.size() - 3]["value"];
    }
    return s;
}

// Pure black and pure white pixels of the screenshot between the counters and the ball.
std::pair<int, int> tones(const std::string& png) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!platform::readPng(png, w, h, rgba)) return {-1, -1};
    int black = 0, white = 0;
    for (int y = h / 5; y < h * 3 / 5; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            if (std::max({p[0], p[1], p[2]}) <= 12) ++black;
            if (std::min({p[0], p[1], p[2]}) >= 243) ++white;
        }
    return {black, white};
}

std::map<std::string, int> fontSizes(const Json& controls) {
    std::map<std::string, int> sizes;
    for (const Json& e : controls["value"])
        if (e.contains("fontSize") && e["path"].get<std::string>().rfind(kPopup, 0) == 0) sizes[e["path"]] = e["fontSize"];
    return sizes;
}

TEST(AccessibilityJourney, TheSwitchesInTheSettingsTakeEffectAtOnce) {
    TempDir plainData, switchedData;
    const Session plain = play(plainData, {});
    const Session switched =
        play(switchedData, {"largerTextSwitch", "highContrastHudSwitch", "colourIndependentObstaclesSwitch"});
    ASSERT_FALSE(plain.labelsAfter.is_null());
    ASSERT_FALSE(switched.labelsAfter.is_null());

    // The popup's labels grow as the switch is clicked; none shrinks.
    const auto before = fontSizes(switched.labelsBefore), after = fontSizes(switched.labelsAfter);
    ASSERT_FALSE(before.empty());
    int grew = 0;
    for (const auto& [path, size] : before) {
        ASSERT_TRUE(after.count(path)) << path;
        EXPECT_GE(after.at(path), size) << path;
        if (after.at(path) > size) ++grew;
    }
    EXPECT_GT(grew, 0) << "no label of the popup grew";

    EXPECT_EQ(switched.plateShown, true) << "the points' plate";
    EXPECT_EQ(plain.plateShown, false);
    const auto [plainBlack, plainWhite] = tones(plain.shot);
    const auto [black, white] = tones(switched.shot);
    ASSERT_GE(plainBlack, 0);
    EXPECT_GT(black - plainBlack, 2000) << "the walls' black bands and stripes";
    EXPECT_GT(white - plainWhite, 500) << "the white lines inside them";
}

}  // namespace accessibility_journey
}  // namespace
