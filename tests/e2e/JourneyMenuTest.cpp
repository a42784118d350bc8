// Journeys through the menu with the real binary, each in a fresh data folder: a skin bought,
// chosen and kept across a restart; a skin below the shop's view reached by dragging the grid;
// a challenge started from the list; the back key closing popups. Every journey ends by reading the save document the game left on disk.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DriverCommand.h"
#include "support/DriverScript.h"
#include "support/Process.h"

namespace {
namespace journey_menu {

using Json = nlohmann::ordered_json;
using testing_support::driverCommand;
using testing_support::DriverScript;
using testing_support::TempDir;

// These prefixes end in a slash so that a control's name can be appended directly. The paths start
// at the Canvas, which keeps them apart from controls of the same name in other popups.
const std::string kShop = "Canvas/m_shopView/Page/";
const std::string kShopGrid = kShop + "Viewport/m_shopItemBg/";
const std::string kList = "Canvas/m_missonView/Page/";

Json click(const std::string& path) { return driverCommand("click", {{"path", path}}); }
Json get(const std::string& path, const std::string& prop) { return driverCommand("get", {{"path", path}, {"prop", prop}}); }
// Counts frames, unlike a step given in seconds, so a journey can wait for exactly the one or two
// frames a change needs.
Json advance(int frames) { return driverCommand("advance", {{"frames", frames}}); }
// One press takes two commands, "down" and "up", with frames advanced between them so that the
// game sees the key held.
Json backKey(const std::string& action) { return driverCommand("key", {{"key", "back"}, {"action", action}}); }
Json pointer(const std::string& action, float x, float y) {
    return driverCommand("pointer", {{"action", action}, {"x", x}, {"y", y}});
}

// Runs one session; every command must succeed.
std::vector<Json> session(const std::string& dataDir, const std::vector<Json>& script) {
    return DriverScript(script).run(dataDir, {}, 120);
}

// The record as the save document on disk holds it, read by a fresh process.
Json savedRecord(const std::string& dataDir) {
    // The preference is only read, as no value is given. Call this after the journey's own session
    // has ended: the process started here sees what that one left in the folder. It returns null
    // when there is no save, so a caller that can't be sure of one checks is_object() first.
    const auto answers = session(dataDir, {driverCommand("pref", {{"key", "SaveData"}})});
    if (answers.empty() || !answers[0]["value"].is_string()) return Json();
    return Json::parse(answers[0]["value"].get<std::string>())["UserData"];
}

TEST(MenuJourney, ASkinBoughtWithCoinsIsChosenShownOnThePreviewAndKeptAfterARestart) {
    TempDir data;
    // Only the coins are seeded. The other fields checked at the end, such as the achievement
    // counters, are filled in by the game.
    const std::string seed = R"({"UserData":{"Gold":1200}})";
    // The first press on the cell opens the skin's popup, where it is bought; the second press,
    // once it is owned, chooses it. The shop is then closed before the preview in the menu is
    // looked at.
    const auto first = session(data.path(), {
                                                driverCommand("pref", {{"key", "SaveData"}, {"value", seed}}),
                                                driverCommand("menu"),
                                                advance(20),
                                                get("Canvas/m_topBg/CoinView/m_Txt", "text"),
                                                click("Canvas/m_downBg/clickShop"),
                                                click(kShop + "m_topBtnC"),
                                                click(kShopGrid + "shopItem_4"),
                                                get("Canvas/m_skinInfoView/Page/m_jinduTxt", "text"),
                                                click("Canvas/m_skinInfoView/Page/m_buyImage"),
                                                get(kShopGrid + "shopItem_4/m_costBg", "active"),
                                                click(kShopGrid + "shopItem_4"),
                                                get(kShopGrid + "shopItem_4/m_checkLogo", "active"),
                                                click(kShop + "clickBack"),
                                                advance(2),
                                                get("m_trapRoot/Tunnel_0(Clone)", "skin"),
                                                get("Canvas/m_topBg/CoinView/m_Txt", "text"),
                                                driverCommand("quit"),
                                            });
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first[3]["value"], "1200");
    EXPECT_EQ(first[7]["value"], "1200 / 500");
    EXPECT_EQ(first[9]["value"], false) << "bought: no price tag";
    EXPECT_EQ(first[11]["value"], true) << "chosen";
    EXPECT_EQ(first[14]["value"], 4) << "the preview wears skin 4";
    // 1200 coins less the price of 500 shown in the popup.
    EXPECT_EQ(first[15]["value"], "700");

    // Nothing is bought or chosen in this session, so the skin on the preview can only come from
    // the saved record.
    const auto second = session(data.path(), {driverCommand("menu"), advance(5), get("m_trapRoot/Tunnel_0(Clone)", "skin")});
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2]["value"], 4) << "still there after a restart";

    const Json saved = savedRecord(data.path());
    EXPECT_EQ(saved["Gold"], 700);
    // The choice and the purchase are stored apart: RTunnelInd holds the chosen skin's number,
    // while BallCBuyTp has a mark for each skin owned.
    EXPECT_EQ(saved["RTunnelInd"], 4);
    EXPECT_EQ(saved["BallCBuyTp"][4], 1);
    EXPECT_EQ(saved["AchieveInfos"][8], 500) << "coins spent";
}

TEST(MenuJourney, ASkinBelowTheShopsViewIsReachedByDraggingTheGridAndBought) {
    TempDir data;
    const std::string seed = R"({"UserData":{"Gold":600}})";
    const std::string last = kShopGrid + "shopItem_20";
    // DriverScript hands back the position of an answer when a command is added, so the checks
    // below need no counting and stay right when steps are inserted.
    DriverScript script;
    script.cmd("pref", {{"key", "SaveData"}, {"value", seed}});
    script.cmd("menu");
    script.frames(20);
    script.click("Canvas/m_downBg/clickShop");
    script.click(kShop + "m_topBtnC");
    script.frames(1);
    script.click(last);  // its centre lies below the viewport, where the grid is clipped: the press misses it
    // Read right after the press, before the drag, so that a popup opened too early can't be
    // mistaken for the later one.
    const std::size_t clippedPress = script.get("Canvas/m_skinInfoView", "active");
    script.add(pointer("down", 360, 400));
    // Eight moves of 30 take the pointer from 400 to 640, with a frame after each so that the grid
    // follows in steps instead of one jump.
    for (int step = 1; step <= 8; ++step) {
        script.add(pointer("move", 360, 400 + 30.0f * step));
        script.frames(1);
    }
    script.add(pointer("up", 360, 640));
    // One second of game time passes after the release, so the next press meets a grid that is no
    // longer being dragged.
    script.frames(60);
    // The path is the same as before the drag; what changed is that the cell's centre now lies
    // inside the viewport.
    script.click(last);
    const std::size_t draggedPress = script.get("Canvas/m_skinInfoView", "active");
    script.click("Canvas/m_skinInfoView/Page/m_buyImage");
    const std::size_t priceTag = script.get(last + "/m_costBg", "active");
    script.cmd("quit");
    const auto answers = session(data.path(), script.lines());
    ASSERT_EQ(answers.size(), script.size());
    EXPECT_EQ(answers[clippedPress]["value"], false) << "a clipped cell takes no press";
    EXPECT_EQ(answers[draggedPress]["value"], true) << "the skin popup opened after the drag";
    EXPECT_EQ(answers[priceTag]["value"], false) << "bought";

    const Json saved = savedRecord(data.path());
    // 600 coins seeded less 500 for the skin.
    EXPECT_EQ(saved["Gold"], 100);
    EXPECT_EQ(saved["BallCBuyTp"][20], 1);
}

TEST(MenuJourney, AChallengeStartedFromTheListRunsAndTheListReopensOnTheWayBack) {
    TempDir data;
    // The list is left by starting a challenge, not by its back button, and the menu command then
    // returns from the run. That is the way back on which the list has to open by itself.
    const auto answers = session(data.path(), {
                                                  driverCommand("menu"),
                                                  advance(20),  // the bars slide in
                                                  click("Canvas/m_downBg/clickMisson"),
                                                  advance(2),  // the list starts and builds its first page
                                                  get(kList + "m_jinduTxt", "text"),
                                                  click(kList + "Viewport/m_shopItemBg/missonItem_1"),
                                                  advance(3),
                                                  driverCommand("scene"),
                                                  driverCommand("state"),
                                                  driverCommand("menu"),
                                                  advance(2),
                                                  get("Canvas/m_missonView", "active"),
                                                  get(kList + "Viewport/m_shopItemBg/missonItem_1/m_txt", "text"),
                                                  driverCommand("quit"),
                                              });
    ASSERT_EQ(answers.size(), 14u);
    EXPECT_EQ(answers[4]["value"], "0 / 50");
    EXPECT_EQ(answers[7]["value"], "MainView");
    // The default of -1 makes a state without this field fail, where indexing a constant object by
    // a missing key would not be allowed.
    EXPECT_EQ(answers[8]["value"].value("m_gameTp", -1), 1);
    EXPECT_EQ(answers[11]["value"], true) << "the list comes back after a run started from it";
    EXPECT_EQ(answers[12]["value"], "1");

    const Json saved = savedRecord(data.path());
    ASSERT_TRUE(saved.is_object());
    // The list counts 50 challenges but the record has 51 entries, because a challenge's own
    // number is its index: challenge 1 is at 1, not at 0.
    EXPECT_EQ(saved["ChaPass"].size(), 51u);
    EXPECT_EQ(saved["ChaPass"][1], 0) << "started, not finished";
}

TEST(MenuJourney, TheBackKeyClosesEachOpenPopupAndWithNoneOpenLeavesTheMenuAsItIs) {
    TempDir data;
    struct Step {
        const char* button;
        const char* popup;
    };
    // Each popup is closed by the key before the next button is pressed, so none of them covers
    // the button that follows.
    const Step steps[] = {{"Canvas/m_downBg/clickMisson", "Canvas/m_missonView"},
                          {"Canvas/m_downBg/clickShop", "Canvas/m_shopView"},
                          {"Canvas/m_downBg/clickSysSet", "Canvas/m_sysSetView"}};
    DriverScript script;
    script.cmd("menu");
    script.frames(20);
    // Positions of two answers for each popup, one read after its button and one after the key.
    // The answers themselves exist only once the whole script has run.
    std::vector<std::pair<std::size_t, std::size_t>> shownAndClosed;
    for (const Step& s : steps) {
        script.click(s.button);
        const std::size_t shown = script.get(s.popup, "active");
        script.add(backKey("down"));
        script.frames(1);
        // The key is released before the next popup opens, so every closing needs a fresh press
        // and a key still held can't do the work.
        script.add(backKey("up"));
        script.frames(1);
        shownAndClosed.emplace_back(shown, script.get(s.popup, "active"));
    }
    // All three popups are closed by now, so this press finds nothing to close and the scene must
    // stay the same.
    script.add(backKey("down"));
    script.frames(2);
    script.add(backKey("up"));
    const std::size_t scene = script.cmd("scene");
    script.cmd("quit");
    const auto answers = session(data.path(), script.lines());
    ASSERT_EQ(answers.size(), script.size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(answers[shownAndClosed[i].first]["value"], true) << steps[i].popup << " opened";
        EXPECT_EQ(answers[shownAndClosed[i].second]["value"], false) << steps[i].popup << " closed by the key";
    }
    EXPECT_EQ(answers[scene]["value"], "MainMenuView");

    const Json saved = savedRecord(data.path());
    // Nothing was bought or switched in this journey, yet a save must exist and hold a new
    // player's values: sound on and no coins.
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["SoundState"], true);
    EXPECT_EQ(saved["Gold"], 0);
}

}  // namespace journey_menu
}  // namespace
