// The accessibility switches of the settings popup, clicked in the real binary, take effect at
// once: the popup's own labels grow with larger text, and the next run shows its counters on
// dark plates and its walls outlined (their black and white pixels read back from a screenshot
// and compared with the same run without the switches).

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/PngWriter.h"
#include "support/DriverScript.h"
#include "support/Process.h"

namespace {
namespace accessibility_journey {

using Json = nlohmann::ordered_json;
using testing_support::DriverScript;
using testing_support::TempDir;

const std::string kPopup = "Canvas/m_sysSetView/";

struct Session {
    std::vector<Json> answers;
    std::string shot;
    Json labelsBefore, labelsAfter, plateShown;
};

// The settings popup's page of accessibility switches, the `switches` clicked there, then an
// endless run that the autopilot plays until a wall stands close ahead, and its screenshot.
Session play(const TempDir& data, const std::vector<std::string>& switches) {
    DriverScript script;
    script.cmd("menu");
    script.frames(30);
    script.click("Canvas/SafeArea/m_downBg/clickSysSet");
    script.frames(30);
    script.click(kPopup + "clickPageMore");
    script.frames(2);
    const std::size_t before = script.cmd("controls");
    for (const std::string& s : switches) script.click(kPopup + s);
    script.frames(1);
    const std::size_t after = script.cmd("controls");
    const std::string shot = data.path() + "/run.png";
    script.click(kPopup + "clickBack");
    script.frames(30);
    script.cmd("autopilot", {{"on", true}});
    script.cmd("run", {{"tp", 0}});
    script.seconds(9.6);
    const std::size_t plate = script.get("Canvas/SafeArea/m_scoreTxtPlate", "activeInHierarchy");
    script.cmd("screenshot", {{"file", shot}});
    script.cmd("quit");
    Session s{script.run(data.path(), {"--seed", "7"}, 240), shot, {}, {}, {}};
    if (s.answers.size() == script.size()) {
        s.labelsBefore = s.answers[before];
        s.labelsAfter = s.answers[after];
        s.plateShown = s.answers[plate]["value"];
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
