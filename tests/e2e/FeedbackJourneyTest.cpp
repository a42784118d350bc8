// Journeys through the driver for the feedback around a run: the toast of a newly unlocked
// ball, which waits until no run is in progress and queues when several unlock together, and
// the challenge-complete panel with its Next, its Home (and the back key) and the return home
// after 3 s; the toast of a ball won by a challenge keeps clear of that panel at every window
// shape.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/GameSteps.h"
#include "e2e/LayoutChecks.h"
#include "support/DriverGame.h"
#include "support/Process.h"

using layout_checks::WindowSize;
using testing_support::DriverGame;
using testing_support::TempDir;

namespace {

const std::string kToast = "m_unlockToast/UnlockPanel";

bool toastUp(DriverGame& game) { return game.get(kToast, "active") == true; }
std::string toastBall(DriverGame& game) { return game.get(kToast + "/m_ballSp", "sprite"); }

TEST(FeedbackJourney, UnlockToastsWaitForTheRunToEndAndFollowOneAnother) {
    TempDir dir;
    {
        // A player one run short of balls 45 (10 runs) and 49 (50 runs) who never watched an
        // advert (ball 19). Killed, so no save replaces the seeded record.
        DriverGame seed(dir.path());
        const nlohmann::ordered_json record{{"UserData", {{"AchieveInfos", game_steps::achieveInfos({{11, 9}, {12, 49}})}}}};
        ASSERT_EQ(seed.send({{"cmd", "pref"}, {"key", "SaveData"}, {"value", record.dump()}})["ok"], true);
        seed.send({{"cmd", "kill"}});
    }
    DriverGame game(dir.path());
    ASSERT_TRUE(game.child().started());
    game.send({{"cmd", "run"}, {"tp", 0}});
    ASSERT_TRUE(game.until([&] { return game.state()["m_isGameStart"] == true; }, 5.0, 0.1));
    EXPECT_FALSE(toastUp(game));
    // No steering: the ball meets the first wall; the end of the run unlocks both balls.
    ASSERT_TRUE(game.until([&] { return game.state()["m_isGameStart"] == false; }, 60.0, 0.1));
    ASSERT_TRUE(game.until([&] { return toastUp(game); }, 1.0, 0.1)) << "shown on the fail panel";
    EXPECT_EQ(game.get("m_faileView", "active"), true);
    EXPECT_EQ(game.get(kToast + "/m_showText", "text"), "New ball unlocked");
    EXPECT_EQ(toastBall(game), "Texture/Ui/shop/Ball45");
    ASSERT_TRUE(game.until([&] { return toastBall(game) == "Texture/Ui/shop/Ball49"; }, 4.0, 0.25)) << "the second in its turn";
    ASSERT_TRUE(game.until([&] { return !toastUp(game); }, 4.0, 0.25));

    // The revive's advert unlocks ball 19 as the run goes on: its toast waits for the next end.
    game.send({{"cmd", "autopilot"}, {"on", true}});
    ASSERT_TRUE(game.click("m_faileView/m_saveBtn"));
    ASSERT_EQ(game.state()["m_isGameStart"], true);
    EXPECT_EQ(game.send({{"cmd", "record"}})["value"]["BallABuyTp"][19], 1);
    game.advance(1.0);
    ASSERT_EQ(game.state()["m_isGameStart"], true) << "the autopilot keeps the run going";
    EXPECT_FALSE(toastUp(game)) << "no toast while the run is in progress";
    game.send({{"cmd", "autopilot"}, {"on", false}});
    ASSERT_TRUE(game.until([&] { return game.state()["m_isGameStart"] == false; }, 60.0, 0.1));
    ASSERT_TRUE(game.until([&] { return toastUp(game); }, 1.0, 0.1));
    EXPECT_EQ(toastBall(game), "Texture/Ui/shop/Ball19");
    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.child().wait(60), 0) << game.child().err();
}

// Each of the named controls under `root` lies inside the window, and a press at its centre
// reaches it.
void expectReachable(const DriverGame::Json& answer, const std::string& root, const std::vector<std::string>& names) {
    const double width = answer["screen"]["width"], height = answer["screen"]["height"];
    for (const std::string& name : names) {
        bool found = false;
        for (const auto& e : answer["value"]) {
            const std::string path = e["path"];
            if (!path.starts_with(root) || !path.ends_with("/" + name)) continue;
            found = true;
            const auto& r = e["rect"];
            const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height)
                << path << " lies outside the window: " << r.dump();
            EXPECT_EQ(e["hit"], path) << "a press at the centre of " << path << " reaches " << e["hit"].dump();
        }
        EXPECT_TRUE(found) << name << " is not shown under " << root;
    }
}

TEST(FeedbackJourney, AWonChallengeShowsTheCompletePanelWithNextAndHome) {
    struct Case {
        const char* name;
        std::function<void(DriverGame&)> choose;  // empty: the player does nothing
        double seconds;                           // game time after the choice (or the win) to look again
        const char* scene;                        // where the player is then
        int runType;                              // the run state's type then
        std::vector<std::string> window;          // the window's size, when not the default
    };
    auto click = [](const char* path) { return [path](DriverGame& g) { ASSERT_TRUE(g.click(path)); }; };
    const Case cases[] = {
        {"Next starts the next challenge", click("m_completeView/clickNext"), 4.0, "MainView", 2, {}},
        {"Home goes home at once, in a landscape window",
         click("m_completeView/clickHome"),
         0.2,
         "MainMenuView",
         1,
         {"--width", "1280", "--height", "720"}},
        {"the back key goes home at once",
         [](DriverGame& g) {
             g.send({{"cmd", "key"}, {"key", "back"}, {"action", "down"}});
             g.send({{"cmd", "advance"}, {"frames", 1}});
             g.send({{"cmd", "key"}, {"key", "back"}, {"action", "up"}});
         },
         0.2,
         "MainMenuView",
         1,
         {}},
        {"doing nothing goes home after 3 s", nullptr, 3.5, "MainMenuView", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        DriverGame game(dir.path(), c.window);
        ASSERT_TRUE(game.child().started());
        ASSERT_NO_FATAL_FAILURE(game_steps::winChallengeOne(game, 0.1));
        ASSERT_EQ(game.send({{"cmd", "record"}})["value"]["ChaPass"][1], 1) << "won";
        EXPECT_EQ(game.get("m_completeView", "active"), true);
        EXPECT_EQ(game.get("m_completeView/m_levelTxt", "text"), "Challenge 1");
        EXPECT_EQ(game.get("m_completeView/clickNext", "active"), true);
        expectReachable(game.send({{"cmd", "controls"}}), "Canvas/m_completeView/", {"clickNext", "clickHome"});
        if (c.choose) {
            c.choose(game);
        } else {
            game.advance(2.5);
            EXPECT_EQ(game.scene(), "MainView") << "the panel waits for the player";
            EXPECT_EQ(game.get("m_completeView", "active"), true);
        }
        game.advance(c.seconds - (c.choose ? 0.0 : 2.5));
        EXPECT_EQ(game.scene(), c.scene);
        EXPECT_EQ(game.state()["m_gameTp"], c.runType);
        game.send({{"cmd", "quit"}});
        EXPECT_EQ(game.child().wait(60), 0) << game.child().err();
    }
}

class UnlockBesideCompletePanel : public testing::TestWithParam<WindowSize> {};

// Both show at once when the win itself unlocks a ball: the toast is read beside the card and
// the panel's buttons, and covers none of them.
TEST_P(UnlockBesideCompletePanel, TheToastKeepsClearOfTheCardAndTheButtons) {
    const WindowSize size = GetParam();
    TempDir dir;
    DriverGame game(dir.path(), {"--width", std::to_string(size.width), "--height", std::to_string(size.height)});
    ASSERT_TRUE(game.child().started());
    ASSERT_NO_FATAL_FAILURE(game_steps::winChallengeOne(game, 0.1));
    // A new player's first win unlocks ball 19: the panel's advert is the first one watched.
    ASSERT_TRUE(game.until([&] { return toastUp(game); }, 1.0, 0.05));
    ASSERT_EQ(game.get("m_completeView", "active"), true) << "the panel is still up";
    EXPECT_EQ(toastBall(game), "Texture/Ui/shop/Ball19");

    const layout_checks::Box toast = layout_checks::box(game.get(kToast, "rect"));
    const DriverGame::Json controls = game.send({{"cmd", "controls"}});
    const double width = controls["screen"]["width"], height = controls["screen"]["height"];
    EXPECT_TRUE(toast.x0 >= 0 && toast.y0 >= 0 && toast.x1 <= width && toast.y1 <= height)
        << "the toast lies outside the window: " << game.get(kToast, "rect").dump();
    for (const char* part : {"m_completeView/Bg", "m_completeView/clickNext", "m_completeView/clickHome"})
        EXPECT_FALSE(layout_checks::overlap(toast, layout_checks::box(game.get(part, "rect"))))
            << "the toast " << game.get(kToast, "rect").dump() << " covers " << part << " " << game.get(part, "rect").dump();
    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.child().wait(60), 0) << game.child().err();
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnlockBesideCompletePanel, testing::ValuesIn(layout_checks::kWindowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) { return layout_checks::sizeName(info.param); });

}  // namespace
