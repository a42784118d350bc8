// A player's journey through the driver: with the example pack installed, the challenge
// list's Custom tab shows the background check, then the levels the autopilot passed; the
// first level is played and passed from its cell, its replay is kept, and watching it from
// the Replays page ends with the points of the run.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"

using testing_support::ChildProcess;
using testing_support::TempDir;
using Json = nlohmann::ordered_json;

namespace {

const std::string kList = "Canvas/m_missonView/Page/";
const std::string kGrid = kList + "Viewport/m_shopItemBg/";

class Game {
public:
    explicit Game(const std::string& dir) : m_child(GYRO_EXE, {"--headless", "--no-guide", "--data-dir", dir, "--script", "-"}) {}
    Json send(const Json& cmd) {
        EXPECT_TRUE(m_child.write(cmd.dump() + "\n"));
        std::optional<std::string> line = m_child.readLine(120);
        if (!line) return Json{{"ok", false}, {"error", "no answer"}};
        return Json::parse(*line);
    }
    Json get(const std::string& path, const std::string& prop) {
        return send({{"cmd", "get"}, {"path", path}, {"prop", prop}})["value"];
    }
    // A click, then the frames that let its popup or page build.
    bool click(const std::string& path) {
        const bool ok = send({{"cmd", "click"}, {"path", path}})["ok"] == true;
        send({{"cmd", "advance"}, {"frames", 2}});
        return ok;
    }
    void advance(double seconds) { send({{"cmd", "advance"}, {"seconds", seconds}}); }
    Json state() { return send({{"cmd", "state"}})["value"]; }
    // Advances until `done` holds, at most `seconds` of game time.
    template <class F>
    bool until(F done, double seconds, double step = 0.5) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            advance(step);
        }
        return done();
    }
    // Advances until `done` holds, at most `seconds` of real time (for work of another process).
    template <class F>
    bool untilReal(F done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            advance(0.1);
        }
        return done();
    }
    ChildProcess& child() { return m_child; }

private:
    ChildProcess m_child;
};

TEST(CustomJourney, PlayACustomLevelThenWatchItsReplay) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() + "/packs");
    fs::copy(std::string(GYRO_SOURCE_DIR) + "/examples/packs/first-spins", dir.path() + "/packs/first-spins",
             fs::copy_options::recursive);
    Game game(dir.path());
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

    if (game.get("Canvas/m_missonView", "active") != true) {
        ASSERT_TRUE(game.click("Canvas/m_downBg/clickMisson"));
    }
    ASSERT_TRUE(game.click(kList + "clickReplays"));
    EXPECT_EQ(game.get(kList + "m_jinduTxt", "text"), "1 replays");
    ASSERT_TRUE(game.click(kGrid + "replayItem_1"));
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

}  // namespace
