// Every screen of the game in both languages: on each screen the language is switched while it
// is shown, and every text on it must change, unless it is a figure or the game's name. A text
// that stays is one the language tables do not reach (a label written with a fixed text).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/GameSteps.h"
#include "support/DriverCommand.h"
#include "support/DriverGame.h"
#include "support/Process.h"

using testing_support::driverCommand;
using testing_support::TempDir;
using Json = nlohmann::ordered_json;

namespace {
namespace language_journey {

const std::string kShop = "Canvas/m_shopView/Page/";
const std::string kShopGrid = kShop + "Viewport/m_shopItemBg/";
const std::string kList = "Canvas/m_missonView/Page/";
const std::string kStats = "Canvas/m_statisticsView/Page/";

// The game in English at the start; every command must succeed.
class Game : public testing_support::DriverGame {
public:
    explicit Game(const std::string& dir) : DriverGame(dir, {"--language", "en"}) {}
    Json send(const Json& cmd) {
        Json answer = DriverGame::send(cmd);
        EXPECT_EQ(answer["ok"], true) << cmd.dump() << " -> " << answer.dump();
        return answer;
    }
    // The shown texts by object path.
    std::map<std::string, std::string> texts() {
        const Json answer = send({{"cmd", "texts"}});
        std::map<std::string, std::string> out;
        for (const Json& t : answer["value"]) out[t["path"]] = t["text"];
        return out;
    }
};

// A text that reads the same in every language: figures, signs, the game's name.
bool languageFree(const std::string& text) {
    const bool figures = text.find_first_not_of("0123456789 /%:.,+-x\n") == std::string::npos;
    return figures || text == "Gyrotube" || text == "GYROTUBE";
}

// Switches to Chinese on the screen shown and back: every text that is not language-free must
// have changed. Answers the Chinese texts.
std::map<std::string, std::string> expectEveryTextSwitches(Game& game, const std::string& screen) {
    const auto english = game.texts();
    EXPECT_FALSE(english.empty()) << screen;
    game.send({{"cmd", "language"}, {"value", "zh-CN"}});
    const auto chinese = game.texts();
    for (const auto& [path, text] : english) {
        auto other = chinese.find(path);
        // The bound keys read as the keys are labelled ("Escape", "Pad A") in every language.
        if (other == chinese.end() || languageFree(text) || path.find("/m_keyTxts") != std::string::npos) continue;
        EXPECT_NE(other->second, text) << screen << ": " << path << " stays \"" << text << "\"";
    }
    game.send({{"cmd", "language"}, {"value", "en"}});
    return chinese;
}

struct Screen {
    const char* name;
    std::vector<Json> steps;  // from the screen before
};

Json click(const std::string& path) { return driverCommand("click", {{"path", path}}); }
Json advance(double seconds) { return driverCommand("advance", {{"seconds", seconds}}); }

TEST(LanguageJourney, EveryTextOfEveryScreenFollowsASwitchOfLanguage) {
    TempDir data;
    Game game(data.path());
    ASSERT_TRUE(game.child().started());
    const std::vector<Screen> screens = {
        {"loading", {advance(0.1)}},
        {"menu", {{{"cmd", "menu"}}, advance(0.5)}},
        {"shop: balls", {click("Canvas/m_downBg/clickShop")}},
        {"shop: rare", {click(kShop + "m_topBtnB")}},
        {"locked ball", {click(kShop + "m_topBtnA"), click(kShopGrid + "shopItem_3")}},
        {"tube skin",
         {click("m_ballInfoView/Popup/Page/clickSure"), click(kShop + "m_topBtnC"), click(kShopGrid + "shopItem_2")}},
        {"challenges",
         {click("Canvas/m_skinInfoView/Page/clickBuy"), click(kShop + "clickBack"), click("Canvas/m_downBg/clickMisson")}},
        {"themes", {click(kList + "m_topBtnB")}},
        {"custom levels", {click(kList + "m_topBtnC")}},
        {"settings", {click(kList + "clickBack"), click("Canvas/m_downBg/clickSysSet"), advance(1.0)}},
        {"settings: controls", {click("Canvas/m_sysSetView/SecPage/clickPageControls")}},
        {"settings: display", {click("Canvas/m_sysSetView/SecPage/clickPageDisplay")}},
        {"settings: more", {click("Canvas/m_sysSetView/SecPage/clickPageMore")}},
        {"statistics: figures", {click("Canvas/m_sysSetView/SecPage/clickStatistics")}},
        {"statistics: balls", {click(kStats + "clickBalls")}},
        {"statistics: replays", {click(kStats + "clickReplays")}},
        {"key bindings", {click(kStats + "clickBack"), click("Canvas/m_sysSetView/SecPage/clickKeyBindings")}},
        {"key capture", {click("Canvas/m_keyBindingsView/Page/Row_pause/clickSet")}},
        {"help",
         {{{"cmd", "menu"}},
          advance(0.5),
          click("Canvas/m_downBg/clickSysSet"),
          advance(1.0),
          click("Canvas/m_sysSetView/SecPage/clickHelp")}},
        {"challenge start", {{{"cmd", "run"}, {"tp", 1}}, advance(0.5)}},
        {"paused run",
         {{{"cmd", "run"}, {"tp", 0}},
          advance(0.5),
          {{"cmd", "key"}, {"key", "p"}, {"action", "down"}},
          advance(0.1),
          {{"cmd", "key"}, {"key", "p"}, {"action", "up"}},
          advance(0.5)}},
    };
    for (const Screen& screen : screens) {
        for (const Json& step : screen.steps) {
            game.send(step);
            // What a click opens is built and slides in.
            if (step["cmd"] == "click") game.send(advance(0.5));
        }
        expectEveryTextSwitches(game, screen.name);
    }

    // The popup's own language choice switches every text at once, the popup's included.
    game.send({{"cmd", "menu"}});
    game.send(advance(0.5));
    for (const char* step : {"Canvas/m_downBg/clickSysSet", "Canvas/m_sysSetView/SecPage/clickPageMore"}) {
        game.send(click(step));
        game.send(advance(1.0));
    }
    const auto before = game.texts();
    game.send(click("Canvas/m_sysSetView/SecPage/PageMore/Row_language/languageSwitch"));
    game.send(advance(0.1));
    const auto after = game.texts();
    EXPECT_EQ(game.send({{"cmd", "language"}})["value"], "zh-CN");
    for (const auto& [path, text] : before) {
        if (!after.count(path) || languageFree(text)) continue;
        EXPECT_NE(after.at(path), text) << "after the popup's switch: " << path;
    }
    game.send({{"cmd", "language"}, {"value", "en"}});

    // A run lost: the fail panel (no steering, so the first obstacle ends it).
    game.send({{"cmd", "run"}, {"tp", 0}});
    ASSERT_TRUE(game.until([&] { return game.get("m_faileView", "active") == true; }, 60.0));
    const auto chinese = expectEveryTextSwitches(game, "fail panel");
    ASSERT_TRUE(chinese.count("Canvas/m_faileView/SafeArea/Bg/m_scoreMaxTxt"));
    EXPECT_EQ(chinese.at("Canvas/m_faileView/SafeArea/Bg/m_scoreMaxTxt").rfind("历史最高分:", 0), 0u);

    const Json log = game.send({{"cmd", "log"}});
    for (const Json& line : log["value"]) EXPECT_EQ(line.dump().find("No text for the key"), std::string::npos) << line.dump();
    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.child().wait(60), 0) << game.child().err();
}

// The run's panels and overlays: the fail panel with an unlock toast and a level-up, the prize
// wheel, the challenge-complete panel and the replay bar.
TEST(LanguageJourney, EveryTextOfTheRunsPanelsFollowsASwitchOfLanguage) {
    TempDir data;
    {
        // One run short of ball 45 (10 runs ended) and one point short of level 2.
        Game seed(data.path());
        const Json record{
            {"UserData", {{"AchieveInfos", game_steps::achieveInfos({{11, 9}})}, {"Lv", 1}, {"LvExp", 99}, {"LvExpMax", 100}}}};
        seed.send({{"cmd", "pref"}, {"key", "SaveData"}, {"value", record.dump()}});
        seed.send({{"cmd", "quit"}});
        EXPECT_EQ(seed.child().wait(60), 0) << seed.child().err();
    }
    Game game(data.path());
    ASSERT_TRUE(game.child().started());
    auto state = [&] { return game.state(); };
    auto until = [&](const std::function<bool()>& done, double seconds) { return game.until(done, seconds, 0.25); };
    auto active = [&](const std::string& path) { return game.get(path, "active") == true; };

    // An endless run with a point or more, then no steering: the fail panel, a level-up, a toast.
    game.send({{"cmd", "run"}, {"tp", 0}});
    game.send({{"cmd", "autopilot"}, {"on", true}});
    ASSERT_TRUE(until([&] { return state().value("m_gamePoints", 0) >= 2; }, 120.0));
    game.send({{"cmd", "autopilot"}, {"on", false}});
    ASSERT_TRUE(until([&] { return active("m_faileView"); }, 60.0));
    ASSERT_TRUE(until([&] { return active("m_unlockToast/UnlockPanel"); }, 2.0));
    ASSERT_TRUE(active("m_faileView/SafeArea/m_zhuanPanBg")) << "a level-up offers the wheel";
    expectEveryTextSwitches(game, "fail panel with a toast and a level-up");

    game.send(click("m_faileView/SafeArea/m_zhuanPanBg"));
    ASSERT_TRUE(until([&] { return active("m_winView"); }, 2.0));
    expectEveryTextSwitches(game, "prize wheel");

    // A challenge won: the complete panel.
    ASSERT_NO_FATAL_FAILURE(game_steps::winChallengeOne(game, 0.25));
    ASSERT_TRUE(active("m_completeView"));
    expectEveryTextSwitches(game, "challenge complete");

    // The kept replay of the endless run, watched from the statistics page: the replay bar.
    game.send({{"cmd", "menu"}});
    game.send(advance(0.5));
    for (const char* step :
         {"Canvas/m_downBg/clickSysSet", "Canvas/m_sysSetView/SecPage/clickStatistics",
          "Canvas/m_statisticsView/Page/clickReplays", "Canvas/m_statisticsView/Page/Viewport/m_list/replayItem_1"}) {
        game.send(click(step));
        game.send(advance(1.0));
    }
    ASSERT_TRUE(active("m_watchView/m_bar"));
    expectEveryTextSwitches(game, "replay bar");

    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.child().wait(60), 0) << game.child().err();
}

}  // namespace language_journey
}  // namespace
