// Every screen at every window shape, through the real binary: a journey visits each screen and
// reads its controls and labels with their screen rectangles ({"cmd":"controls"}). On each
// screen everything lies wholly inside the window, each control of the screen can be pressed
// at its centre (nothing covers it) and no two of them overlap. The checks walk whatever the
// screen holds, so controls added later are checked as well. A second session resizes the
// window live with popups open, one of them while it is still opening, and must end with the
// very layout that a fresh start at that size shows.

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/LayoutChecks.h"
#include "support/DriverCommand.h"
#include "support/DriverScript.h"
#include "support/Process.h"

namespace {
namespace layout_journey {

using Json = nlohmann::ordered_json;
using layout_checks::Box;
using layout_checks::box;
using layout_checks::kSlack;
using layout_checks::overlap;
using layout_checks::WindowSize;
using testing_support::driverCommand;
using testing_support::DriverScript;
using testing_support::TempDir;

// A screen: the object whose controls make it up, and some of them that must be shown.
struct Screen {
    std::string name;
    std::string root;
    std::vector<std::string> shown;
};

Json click(const std::string& path) { return driverCommand("click", {{"path", path}}); }
Json frames(int n) { return driverCommand("advance", {{"frames", n}}); }
Json seconds(double s) { return driverCommand("advance", {{"seconds", s}}); }
Json resize(WindowSize s) { return driverCommand("window", {{"event", "resize"}, {"width", s.width}, {"height", s.height}}); }
Json key(const std::string& name, const std::string& action) { return driverCommand("key", {{"key", name}, {"action", action}}); }

// A player whose experience bar is full: a lost run levels up and offers the prize wheel.
const char* kFullBar = R"({"UserData":{"Gold":40,"Lv":1,"LvExp":100,"LvExpMax":100}})";

// A script with screen checks in it; every command must succeed.
class Journey {
public:
    void add(Json c) { m_script.add(std::move(c)); }
    void check(const Screen& s) { m_checks.push_back({m_script.cmd("controls"), s}); }

    // Runs the script at the given start size, with a settings document when given one;
    // answers the "controls" answer of each check.
    std::vector<std::pair<Screen, Json>> run(WindowSize start, const std::string& settings = "") const {
        TempDir data;
        if (!settings.empty()) std::ofstream(data.path() + "/settings.json") << settings;
        const auto answers =
            m_script.run(data.path(), {"--width", std::to_string(start.width), "--height", std::to_string(start.height)}, 240);
        std::vector<std::pair<Screen, Json>> out;
        for (const auto& c : m_checks)
            if (c.index < answers.size()) out.emplace_back(c.screen, answers[c.index]);
        return out;
    }

private:
    struct Check {
        std::size_t index;
        Screen screen;
    };
    DriverScript m_script;
    std::vector<Check> m_checks;
};

// The screen's own entries, after checking the layout of the whole listing.
std::vector<Json> expectLaidOut(const Screen& s, const Json& answer, const std::string& where) {
    std::vector<Json> mine;
    const double width = answer["screen"]["width"], height = answer["screen"]["height"];
    for (const Json& e : answer["value"]) {
        const std::string path = e["path"];
        const Box b = box(e["rect"]);
        EXPECT_TRUE(b.x0 >= -kSlack && b.y0 >= -kSlack && b.x1 <= width + kSlack && b.y1 <= height + kSlack)
            << where << ": " << path << " lies outside the window: " << e["rect"].dump();
        if (path.starts_with(s.root)) mine.push_back(e);
    }
    for (const std::string& name : s.shown) {
        bool found = false;
        for (const Json& e : mine) found = found || e["path"].get<std::string>().ends_with("/" + name);
        EXPECT_TRUE(found) << where << ": " << name << " is not shown under " << s.root;
    }
    std::vector<const Json*> controls;
    for (const Json& e : mine) {
        if (!e.contains("hit")) continue;
        controls.push_back(&e);
        const std::string path = e["path"];
        // A control that takes no pointer at all (a progress bar) may leave the press to what lies below.
        const bool mayPassPresses = !e["interactable"].get<bool>() && e["hit"].is_null();
        EXPECT_TRUE(e["hit"] == path || mayPassPresses)
            << where << ": a press at the centre of " << path << " reaches " << e["hit"].dump();
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(overlap(box((*controls[i])["rect"]), box((*controls[j])["rect"])))
                << where << ": " << (*controls[i])["path"] << " " << (*controls[i])["rect"].dump() << " overlaps "
                << (*controls[j])["path"] << " " << (*controls[j])["rect"].dump();
        }
    EXPECT_FALSE(mine.empty()) << where << ": nothing shown under " << s.root;
    return mine;
}

// The two listings hold the same things at the same places.
void expectSameLayout(const std::vector<Json>& got, const std::vector<Json>& fresh, const std::string& where) {
    std::map<std::string, Box> want;
    for (const Json& e : fresh) want[e["path"]] = box(e["rect"]);
    EXPECT_EQ(got.size(), fresh.size()) << where;
    for (const Json& e : got) {
        const std::string path = e["path"];
        auto it = want.find(path);
        if (it == want.end()) {
            ADD_FAILURE() << where << ": " << path << " is shown, but not after a fresh start";
            continue;
        }
        const Box a = box(e["rect"]), b = it->second;
        EXPECT_TRUE(std::abs(a.x0 - b.x0) <= kSlack && std::abs(a.y0 - b.y0) <= kSlack && std::abs(a.x1 - b.x1) <= kSlack &&
                    std::abs(a.y1 - b.y1) <= kSlack)
            << where << ": " << path << " is at " << e["rect"].dump() << ", after a fresh start at [" << b.x0 << ", " << b.y0
            << " .. " << b.x1 << ", " << b.y1 << "]";
    }
}

const std::string kShop = "Canvas/m_shopView/";
const std::string kSkin = "Canvas/m_skinInfoView/";
const std::string kList = "Canvas/m_missonView/";
const std::string kSettings = "Canvas/m_sysSetView/";
const std::string kFail = "Canvas/m_faileView/";
const std::string kWheel = "Canvas/m_winView/";

const Screen kMenu{"main menu", "Canvas/SafeArea/", {"clickStartGame", "clickShop", "clickMisson", "clickSysSet"}};
const Screen kSkinDetail{"skin detail", kSkin, {"m_buyImage", "clickBuy"}};
const Screen kSettingsScreen{"settings",
                             kSettings,
                             {"clickPageSound", "clickPageMore", "clickSound", "clickYao", "musicVolumeDown", "musicVolumeUp",
                              "effectsVolumeUp", "clickHelp", "clickKeyBindings", "clickStatistics", "clickBack"}};
// The other pages of the settings: the tab that shows each, and some of its controls.
const std::vector<std::pair<std::string, Screen>> kSettingsPages = {
    {"clickPageControls",
     {"settings, controls", kSettings, {"steerDegreesPerPixelDown", "steerDegreesPerPixelUp", "keyTurnDegreesPerSecondUp"}}},
    {"clickPageDisplay",
     {"settings, display", kSettings, {"fullscreenSwitch", "vsyncSwitch", "frameCapSwitch", "showFpsSwitch", "clickBack"}}},
    {"clickPageMore",
     {"settings, more",
      kSettings,
      {"languageSwitch", "reducedMotionSwitch", "colourIndependentObstaclesSwitch", "highContrastHudSwitch", "largerTextSwitch",
       "clickBack"}}},
};
const Screen kKeyBindingsScreen{"key bindings", "Canvas/m_keyBindingsView/", {"clickSet", "clickAdd", "clickReset", "clickBack"}};
const Screen kFailScreen{"fail panel", kFail, {"m_saveBtn", "m_zhuanPanBg", "clickHome", "clickRetry"}};
const Screen kPauseScreen{"pause panel", "Canvas/m_pauseView/", {"clickResume", "clickHome"}};
const Screen kWheelScreen{"prize wheel", kWheel, {"m_zhuanBtn", "m_dblBtn", "clickHome"}};

// Every screen of the game, from the loading screen to a lost challenge, the help and pause
// panels included.
Journey everyScreen(WindowSize size) {
    Journey j;
    j.add(frames(5));
    j.check({"loading screen", "Canvas/SafeArea/", {"mSlider", "Title", "Loading"}});
    j.add(driverCommand("pref", {{"key", "SaveData"}, {"value", kFullBar}}));
    j.add(driverCommand("menu"));
    j.add(frames(30));  // the bars slide in
    j.check(kMenu);

    j.add(click("Canvas/SafeArea/m_downBg/clickShop"));
    j.add(frames(2));
    j.check({"shop, balls", kShop, {"clickBack", "m_topBtnA", "m_topBtnB", "m_topBtnC", "shopItem_0", "shopItem_1"}});
    j.add(click(kShop + "Page/Viewport/m_shopItemBg/shopItem_2"));  // a locked ball
    j.add(frames(30));
    j.check({"ball detail", "m_ballInfoView/", {"clickSure"}});
    j.add(click("m_ballInfoView/clickSure"));
    j.add(click(kShop + "Page/m_topBtnB"));
    j.add(frames(2));
    j.check({"shop, rare balls", kShop, {"m_topBtnB", "shopItem_1"}});
    j.add(click(kShop + "Page/m_topBtnC"));
    j.add(frames(2));
    j.check({"shop, skins", kShop, {"m_topBtnC", "shopItem_0", "shopItem_4"}});
    j.add(click(kShop + "Page/Viewport/m_shopItemBg/shopItem_4"));  // a skin not owned
    j.add(frames(30));
    j.check(kSkinDetail);
    j.add(click(kSkin + "Page/clickBuy"));
    j.add(click(kShop + "Page/clickBack"));

    j.add(click("Canvas/SafeArea/m_downBg/clickMisson"));
    j.add(frames(2));
    j.check({"challenges", kList, {"clickBack", "m_topBtnA", "m_topBtnB", "missonItem_1"}});
    j.add(click(kList + "Page/m_topBtnB"));
    j.add(frames(2));
    j.check({"challenges, second page", kList, {"m_topBtnB", "missonItem_1"}});
    j.add(click(kList + "Page/clickBack"));

    j.add(click("Canvas/SafeArea/m_downBg/clickSysSet"));
    j.add(frames(30));  // the page pops open
    j.check(kSettingsScreen);
    for (const auto& [tab, page] : kSettingsPages) {
        j.add(click(kSettings + tab));
        j.add(frames(1));
        j.check(page);
    }
    j.add(click(kSettings + "clickPageSound"));
    j.add(click(kSettings + "clickHelp"));
    j.add(frames(30));
    j.check({"help", "Canvas/m_helpView/", {"clickPrev", "clickNext", "ClickBack"}});
    j.add(click("Canvas/m_helpView/ClickBack"));
    j.add(frames(30));
    j.add(click(kSettings + "clickKeyBindings"));
    j.add(frames(30));
    j.check(kKeyBindingsScreen);
    j.add(click("Canvas/m_keyBindingsView/Page/clickBack"));
    j.add(frames(2));
    const std::string stats = "Canvas/m_statisticsView/";
    j.add(click(kSettings + "clickStatistics"));
    j.add(frames(2));
    j.check(
        {"statistics", stats, {"clickBack", "clickFigures", "clickBalls", "clickReplays", "row_best/Value", "row_time/Value"}});
    j.add(click(stats + "Page/clickBalls"));
    j.add(frames(2));
    j.check({"statistics, balls", stats, {"m_summaryTxt", "row_counter_1/Value"}});
    j.add(click(stats + "Page/clickReplays"));
    j.add(frames(2));
    j.check({"statistics, replays", stats, {"m_summaryTxt", "clickReplays"}});
    j.add(click(stats + "Page/clickBack"));
    j.add(frames(2));
    j.add(click(kSettings + "clickBack"));
    j.add(frames(30));

    j.add(driverCommand("run", {{"tp", 0}}));
    j.add(frames(30));
    j.check({"run", "Canvas/SafeArea/", {"m_scoreTxt", "m_coinTxt"}});
    j.add(key("p", "down"));
    j.add(key("p", "up"));
    j.add(frames(30));
    j.check(kPauseScreen);
    j.add(key("p", "down"));
    j.add(key("p", "up"));
    j.add(seconds(3.5));  // the count before the run goes on
    j.add(seconds(20));   // nobody steers: the ball hits an obstacle
    j.check(kFailScreen);
    j.add(click(kFail + "m_zhuanPanBg"));
    j.add(frames(30));
    j.check(kWheelScreen);
    j.add(click(kWheel + "m_zhuanBtn"));
    j.add(seconds(6.5));
    j.check({"prize wheel, after the spin", kWheel, {"m_addVal", "m_dblBtn", "clickHome"}});

    j.add(driverCommand("run", {{"tp", 1}}));
    j.add(frames(5));
    j.check(
        {"challenge, before the first touch", "Canvas/SafeArea/", {"m_misSlider", "m_sliVal", "m_misSLv", "m_misNLv", "Hint"}});
    const double cx = size.width / 2.0, cy = size.height / 2.0;
    j.add(driverCommand("pointer", {{"action", "down"}, {"x", cx}, {"y", cy}}));
    j.add(frames(1));
    j.add(driverCommand("pointer", {{"action", "up"}, {"x", cx}, {"y", cy}}));
    j.add(seconds(20));
    j.check({"lost challenge", kFail, {"clickHome", "clickRetry"}});
    j.add(driverCommand("quit"));
    return j;
}

class LayoutJourney : public testing::TestWithParam<WindowSize> {
protected:
    std::string sizeName() const { return layout_checks::sizeName(GetParam()); }
};

TEST_P(LayoutJourney, EveryScreenLiesInsideTheWindowWithItsControlsApart) {
    for (const auto& [screen, answer] : everyScreen(GetParam()).run(GetParam()))
        expectLaidOut(screen, answer, screen.name + " at " + sizeName());
}

// With larger text every screen still lies inside the window with its controls apart; no label
// shrinks, every label that grew still fits its own rectangle, and the menu's labels all grew.
TEST_P(LayoutJourney, WithLargerTextTheLabelsThatGrowFitTheirBoxesAndTheLayoutHolds) {
    const auto plain = everyScreen(GetParam()).run(GetParam());
    const auto larger = everyScreen(GetParam()).run(GetParam(), R"({"largerText":true})");
    ASSERT_EQ(larger.size(), plain.size());
    for (std::size_t i = 0; i < larger.size(); ++i) {
        const Screen& screen = larger[i].first;
        const std::string where = screen.name + " with larger text at " + sizeName();
        expectLaidOut(screen, larger[i].second, where);
        std::map<std::string, int> own;
        for (const Json& e : plain[i].second["value"])
            if (e.contains("fontSize")) own[e["path"]] = e["fontSize"];
        for (const Json& e : larger[i].second["value"]) {
            if (!e.contains("fontSize") || !own.count(e["path"])) continue;
            const std::string path = e["path"];
            const int size = e["fontSize"], before = own[path];
            EXPECT_GE(size, before) << where << ": " << path << " shrank";
            if (screen.name == "main menu" && path.starts_with(screen.root)) {
                EXPECT_GT(size, before) << where << ": " << path << " kept its size";
            }
            if (size == before) continue;
            EXPECT_LE(e["textSize"]["width"].get<double>(), e["boxSize"]["width"].get<double>() + kSlack)
                << where << ": " << path << " is wider than its box";
            EXPECT_LE(e["textSize"]["height"].get<double>(), e["boxSize"]["height"].get<double>() + kSlack)
                << where << ": " << path << " is taller than its box";
        }
    }
}

// The skin detail over the shop, the settings and their key bindings page, the pause and fail
// panels and the prize wheel. With a pair of sizes the window changes shape at each of them (to
// the second), the settings while their page is still popping open, the key bindings and the
// wheel panel across two changes; without, it keeps its size.
Journey popups(std::optional<std::pair<WindowSize, WindowSize>> shapes) {
    Journey j;
    auto reshape = [&](bool toSecond) {
        if (shapes) j.add(resize(toSecond ? shapes->second : shapes->first));
    };
    j.add(driverCommand("pref", {{"key", "SaveData"}, {"value", kFullBar}}));
    j.add(driverCommand("menu"));
    j.add(frames(30));
    j.add(click("Canvas/SafeArea/m_downBg/clickShop"));
    j.add(click(kShop + "Page/m_topBtnC"));
    j.add(click(kShop + "Page/Viewport/m_shopItemBg/shopItem_4"));
    j.add(frames(30));
    reshape(true);
    j.add(frames(1));
    j.check(kSkinDetail);
    j.add(click(kSkin + "Page/clickBuy"));
    j.add(click(kShop + "Page/clickBack"));
    reshape(false);
    j.add(click("Canvas/SafeArea/m_downBg/clickSysSet"));
    j.add(frames(3));
    reshape(true);
    j.add(frames(30));
    j.check(kSettingsScreen);
    j.add(click(kSettings + "clickKeyBindings"));
    j.add(frames(3));
    reshape(false);
    j.add(frames(2));
    reshape(true);
    j.add(frames(30));
    j.check(kKeyBindingsScreen);
    reshape(false);
    j.add(driverCommand("run", {{"tp", 0}}));
    j.add(frames(30));
    j.add(key("p", "down"));
    j.add(key("p", "up"));
    j.add(frames(2));
    reshape(true);
    j.add(frames(30));
    j.check(kPauseScreen);
    j.add(key("p", "down"));
    j.add(key("p", "up"));
    j.add(seconds(3.5));  // the count before the run goes on
    reshape(false);
    j.add(seconds(20));
    reshape(true);
    j.check(kFailScreen);
    j.add(click(kFail + "m_zhuanPanBg"));
    j.add(frames(2));
    reshape(false);
    j.add(frames(2));
    reshape(true);
    j.add(frames(30));
    j.check(kWheelScreen);
    j.add(driverCommand("quit"));
    return j;
}

// A resize to `size` with popups open lays them out as a fresh start at that size does.
void expectResizeLikeFreshStart(WindowSize size, const std::string& sizeName, const std::string& settings) {
    // From another shape: portrait to this size, or landscape to the portrait reference.
    const WindowSize other = size.width == 720 && size.height == 1280 ? WindowSize{1280, 720} : WindowSize{720, 1280};
    const Journey fresh = popups(std::nullopt);
    const Journey live = popups(std::pair{other, size});
    const auto want = fresh.run(size, settings);
    const auto got = live.run(other, settings);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const std::string where = got[i].first.name + " resized to " + sizeName;
        const auto mine = expectLaidOut(got[i].first, got[i].second, where);
        const auto theirs = expectLaidOut(want[i].first, want[i].second, got[i].first.name + " started at " + sizeName);
        expectSameLayout(mine, theirs, where);
    }
}

TEST_P(LayoutJourney, AResizeWithPopupsOpenLaysThemOutAsAFreshStartDoes) {
    expectResizeLikeFreshStart(GetParam(), sizeName(), "");
}

TEST_P(LayoutJourney, WithLargerTextAResizeWithPopupsOpenLaysThemOutAsAFreshStartDoes) {
    expectResizeLikeFreshStart(GetParam(), sizeName(), R"({"largerText":true})");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutJourney, testing::ValuesIn(layout_checks::kWindowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) { return layout_checks::sizeName(info.param); });

}  // namespace layout_journey
}  // namespace
