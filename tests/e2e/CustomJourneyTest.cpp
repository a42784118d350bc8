// A player's journey through the driver: with the example pack installed, the challenge
// list's Custom tab shows the background check, then the levels the autopilot passed; the
// first level is played and passed from its cell, its replay is kept, and watching it from
// the statistics page's replay list ends with the points of the run.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/DriverGame.h"
#include "support/Process.h"

using testing_support::DriverGame;
using testing_support::TempDir;

namespace {
namespace custom_journey {

const std::string kList = "Canvas/m_missonView/Page/";
const std::string kGrid = kList + "Viewport/m_shopItemBg/";

TEST(CustomJourney, PlayACustomLevelThenWatchItsReplay) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() + "/packs");
    fs::copy(std::string(GYRO_SOURCE_DIR) + "/examples/packs/first-spins", dir.path() + "/packs/first-spins",
             fs::copy_options::recursive);
    DriverGame game(dir.path());
    ASSERT_TRUE(game.child().started());
    game.send({{"cmd", "menu"}});
    game.send({{"cmd", "advance"}, {"frames", 20}});  // the bars slide in
    ASSERT_TRUE(game.click("Canvas/m_downBg/clickMisson"));
    ASSERT_TRUE(game.click(kList + "m_topBtnC"));
    // The check runs in another process, in real time: wait for it (each answer is one step).
    ASSERT_TRUE(game.untilReal([&] { return game.get(kList + "m_jinduTxt", "text") == "0 / 3"; }, 240.0))
        << game.get(kList + "m_jinduTxt", "text");
    EXPECT_TRUE(fs::exists(dir.path() + "/packs-checked.json"));

    ASSERT_TRUE(game.click(kGrid + "customItem_1"));
    game.send({{"cmd", "autopilot"}, {"on", true}});
    ASSERT_TRUE(game.until([&] { return game.state()["m_isGameStart"] == true; }, 10.0));
    EXPECT_EQ(game.state()["m_gameTp"], 1000);
    ASSERT_TRUE(game.until([&] { return game.state()["m_isGameStart"] == false; }, 300.0));
    const int points = game.state()["m_gamePoints"].get<int>();
    game.send({{"cmd", "autopilot"}, {"on", false}});
    ASSERT_TRUE(game.until([&] { return game.send({{"cmd", "scene"}})["value"] == "MainMenuView"; }, 10.0)) << "a pass goes home";
    EXPECT_TRUE(fs::exists(dir.path() + "/custom-passed.json"));

    // The replays are listed on the statistics page, behind the settings.
    if (game.get("Canvas/m_missonView", "active") == true) {
        ASSERT_TRUE(game.click(kList + "clickBack"));
    }
    ASSERT_TRUE(game.click("Canvas/m_downBg/clickSysSet"));
    game.advance(0.5);  // the settings page has grown to its size
    ASSERT_TRUE(game.click("Canvas/m_sysSetView/clickStatistics"));
    const std::string stats = "Canvas/m_statisticsView/Page/";
    ASSERT_TRUE(game.click(stats + "clickReplays"));
    EXPECT_EQ(game.get(stats + "m_summaryTxt", "text"), "1 replay");
    ASSERT_TRUE(game.click(stats + "Viewport/m_list/replayItem_1"));
    ASSERT_TRUE(game.until([&] { return game.send({{"cmd", "scene"}})["value"] == "MainView"; }, 2.0));
    EXPECT_EQ(game.get("m_watchView/m_bar", "active"), true);
    ASSERT_TRUE(game.click("m_watchView/m_bar/clickWatchSpeed"));  // 2x
    ASSERT_TRUE(game.until(
        [&] { return game.get("m_watchView/m_bar/m_stateTxt", "text").get<std::string>().rfind("REPLAY OVER", 0) == 0; }, 300.0));
    const std::string over = game.get("m_watchView/m_bar/m_stateTxt", "text");
    EXPECT_EQ(over, "REPLAY OVER: " + std::to_string(points) + " points, 0 coins, passed") << over;
    EXPECT_EQ(game.get("m_watchView/m_bar/clickWatchSpeed/Label", "text"), "2x");
    ASSERT_TRUE(game.click("m_watchView/m_bar/clickWatchLeave"));
    ASSERT_TRUE(game.until([&] { return game.send({{"cmd", "scene"}})["value"] == "MainMenuView"; }, 2.0));
    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.child().wait(60), 0) << game.child().err();
}

}  // namespace custom_journey
}  // namespace
