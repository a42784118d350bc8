// The end-of-run panels through the real binary: a run that nobody steers dies at the first
// obstacle in its way; the player then revives, goes home or spins the prize wheel by clicks
// on the panels' buttons, and the record shows what was paid.

#include <string>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {
namespace run_panels {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;

// Long enough for an unsteered ball to reach an obstacle and die.
constexpr const char* kUntilDeath = R"({"cmd":"advance","seconds":20})";

// Collects commands first and sends them in one go, since the game answers one line for each
// command. add() gives the position of a command, and after run() the same position finds its
// answer, so answers can be read only then.
struct Session {
    std::vector<std::string> lines;
    std::vector<Json> answers;

    std::size_t add(const std::string& line) {
        lines.push_back(line);
        return lines.size() - 1;
    }
    void run() {
        // The data folder lives only as long as this call, so each session starts without a save
        // and leaves none behind.
        TempDir data;
        std::string script;
        for (const auto& l : lines) script += l + "\n";
        auto result = runProcess(GYRO_EXE, {"--headless", "--no-guide", "--data-dir", data.path(), "--script", "-"}, script, 120);
        // A failed ASSERT here leaves run() but not the test that called it. The test would go on
        // with no answers or too few.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        answers = answerLines(result.out);
        ASSERT_EQ(answers.size(), lines.size()) << result.out;
    }
    // Uses the checked access, so a missing answer throws and fails the test instead of reading
    // past the end.
    const Json& at(std::size_t i) const { return answers.at(i); }
};

// The path is put into the JSON text as it is, so it must not contain quotes or backslashes.
std::string click(const std::string& path) { return R"({"cmd":"click","path":")" + path + R"("})"; }
std::string getText(const std::string& path) { return R"({"cmd":"get","path":")" + path + R"(","prop":"text"})"; }

// Plays one run through two deaths. All commands are fixed beforehand, so the script cannot react
// to an answer; the checks after run() establish that each click met the state it was meant for.
TEST(RunPanels, AnEndlessRunLostRevivedLostAgainAndLeftByHomePaysItsCoins) {
    Session s;
    // The 40 coins at the start tell adding from overwriting: the record at the end must hold the
    // old coins and the new ones.
    s.add(R"({"cmd":"pref","key":"SaveData","value":"{\"UserData\":{\"Gold\":40}}"})");
    s.add(R"({"cmd":"run","tp":0})");
    s.add(kUntilDeath);
    const auto firstDeath = s.add(R"({"cmd":"state"})");
    const auto revive = s.add(click("m_faileView/m_saveBtn"));
    // Gives the game two frames to act on the click before its state is read.
    s.add(R"({"cmd":"advance","frames":2})");
    const auto revived = s.add(R"({"cmd":"state"})");
    s.add(kUntilDeath);
    const auto secondDeath = s.add(R"({"cmd":"state"})");
    // This click is expected to fail. The one on the home button after it must still work, so the
    // refused click may not close or block the panel.
    const auto saveAgain = s.add(click("m_faileView/m_saveBtn"));
    const auto home = s.add(click("m_faileView/clickHome"));
    s.add(R"({"cmd":"advance","frames":3})");
    const auto scene = s.add(R"({"cmd":"scene"})");
    const auto record = s.add(R"({"cmd":"record"})");
    s.run();

    // If the ball were still alive here, the panel clicks would mean nothing, so the test stops at
    // once. The second death is checked in the same way.
    ASSERT_EQ(s.at(firstDeath)["value"]["m_isGameStart"], false) << s.at(firstDeath).dump();
    EXPECT_EQ(s.at(revive)["ok"], true) << s.at(revive).dump();
    EXPECT_EQ(s.at(revived)["value"]["m_isGameStart"], true);
    EXPECT_EQ(s.at(revived)["value"]["m_isGameReStart"], true);
    ASSERT_EQ(s.at(secondDeath)["value"]["m_isGameStart"], false) << s.at(secondDeath).dump();
    EXPECT_EQ(s.at(saveAgain)["ok"], false) << "the second chance is offered once";
    EXPECT_EQ(s.at(home)["ok"], true) << s.at(home).dump();
    EXPECT_EQ(s.at(scene)["scene"], "MainMenuView");
    // The score at the second death is what gets paid, once: with a score of 7 the record must end
    // at 47 coins.
    const auto coins = s.at(secondDeath)["value"]["m_gameScore"].get<std::int64_t>();
    EXPECT_EQ(s.at(record)["value"]["Gold"].get<std::int64_t>(), 40 + coins);
}

TEST(RunPanels, ALevelUpOpensTheWheelWhosePrizeIsPaidAndDoubled) {
    Session s;
    // A player whose experience bar is full: the lost run completes the level.
    s.add(R"({"cmd":"pref","key":"SaveData","value":"{\"UserData\":{\"Gold\":40,\"Lv\":1,\"LvExp\":100,\"LvExpMax\":100}}"})");
    s.add(R"({"cmd":"run","tp":0})");
    s.add(kUntilDeath);
    const auto died = s.add(R"({"cmd":"state"})");
    const auto openWheel = s.add(click("m_faileView/m_zhuanPanBg"));
    const auto spin = s.add(click("m_winView/m_zhuanBtn"));
    // The prize text is read only after this time, when the wheel must have come to rest.
    s.add(R"({"cmd":"advance","seconds":6.5})");
    const auto prize = s.add(getText("m_winView/m_addVal"));
    // The record is read between the prize and its doubling, so the two payments can be checked
    // one by one.
    const auto paid = s.add(R"({"cmd":"record"})");
    const auto dbl = s.add(click("m_winView/m_dblBtn"));
    s.add(R"({"cmd":"advance","seconds":2})");
    const auto doubled = s.add(getText("m_winView/m_addVal"));
    const auto home = s.add(click("m_winView/clickHome"));
    s.add(R"({"cmd":"advance","frames":3})");
    const auto scene = s.add(R"({"cmd":"scene"})");
    const auto record = s.add(R"({"cmd":"record"})");
    s.run();

    ASSERT_EQ(s.at(died)["value"]["m_isGameStart"], false) << s.at(died).dump();
    ASSERT_EQ(s.at(openWheel)["ok"], true) << s.at(openWheel).dump();
    ASSERT_EQ(s.at(spin)["ok"], true) << s.at(spin).dump();
    const int won = std::stoi(s.at(prize)["value"].get<std::string>());
    // The result is random, so the test asks only whether it is one of the wheel's prizes. That
    // 100 is listed twice makes no difference to the search.
    const std::vector<int> prizes = {500, 100, 10, 200, 300, 100, 75, 50};
    EXPECT_NE(std::find(prizes.begin(), prizes.end(), won), prizes.end()) << won;
    // With a prize of 75 the record holds 40 + 75 = 115 here. The coins collected in the run are
    // left out of the sum.
    EXPECT_EQ(s.at(paid)["value"]["Gold"].get<int>(), 40 + won) << "the run's coins are not paid on this way";
    EXPECT_EQ(s.at(dbl)["ok"], true) << s.at(dbl).dump();
    EXPECT_EQ(s.at(doubled)["value"], std::to_string(2 * won));
    EXPECT_EQ(s.at(home)["ok"], true) << s.at(home).dump();
    EXPECT_EQ(s.at(scene)["scene"], "MainMenuView");
    // Doubling pays the prize a second time, not twice on top of the first: 75 ends at 40 + 150 =
    // 190.
    EXPECT_EQ(s.at(record)["value"]["Gold"].get<int>(), 40 + 2 * won);
    EXPECT_EQ(s.at(record)["value"]["Lv"], 2);
    // The level went up from 1 to 2 and the next bar is longer, 120 instead of 100, while the
    // experience shown is still 100.
    EXPECT_EQ(s.at(record)["value"]["LvExp"], 100);
    EXPECT_EQ(s.at(record)["value"]["LvExpMax"], 120);
}

}  // namespace run_panels
}  // namespace
