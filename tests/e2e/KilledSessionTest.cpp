// A session killed right after a change the player earned or paid for: the next start reads
// the record as it stood before the kill. The kill skips every shutdown path, so only what was
// saved at the moment of the change survives.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {
namespace killed_session {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;

// Plays a few commands in a fresh data directory, asks for the record as the running game holds
// it, and kills the process. A second process on the same directory then reads the stored record,
// and the two must be equal in full. drive() runs one such process from a list of JSON lines, and
// the cases are data: the steps, a field they must change and its value beforehand. The record
// command has to come right before the kill, so that nothing changes between the two.
const std::string kShop = "Canvas/m_shopView/Page/";
// Without steering, 20 seconds are enough for the run to be lost.
const std::string kUntilDeath = R"({"cmd":"advance","seconds":20})";
// LvExp already stands at LvExpMax, so a single lost run is enough to complete the level and make
// the fail panel offer the wheel.
const std::string kLevelFull =
    R"({"cmd":"pref","key":"SaveData","value":"{\"UserData\":{\"Gold\":40,\"Lv\":1,\"LvExp\":100,\"LvExpMax\":100}}"})";
const std::string kGold40 = R"({"cmd":"pref","key":"SaveData","value":"{\"UserData\":{\"Gold\":40}}"})";

// The path goes into the JSON as it is, so it must not hold quotes or backslashes.
std::string click(const std::string& path) { return R"({"cmd":"click","path":")" + path + R"("})"; }

std::vector<Json> drive(const std::string& dataDir, const std::vector<std::string>& lines, int& exitCode) {
    std::string script;
    for (const auto& l : lines) script += l + "\n";
    auto result =
        runProcess(GYRO_EXE, {"--headless", "--no-guide", "--seed", "2", "--data-dir", dataDir, "--script", "-"}, script, 120);
    exitCode = result.exitCode;
    return answerLines(result.out);
}

TEST(KilledSession, EachChangeIsOnDiskBeforeTheKill) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        // A field of the record that the steps change, to show that the case did something.
        const char* changed;
        Json before;
    };
    // The order follows the panels: the lost run completes the level, the fail panel's button
    // opens the wheel, the next click spins it, and the wait lets the prize be paid.
    const std::vector<std::string> wheelSpun = {kLevelFull,
                                                R"({"cmd":"run","tp":0})",
                                                kUntilDeath,
                                                click("m_faileView/m_zhuanPanBg"),
                                                click("m_winView/m_zhuanBtn"),
                                                R"({"cmd":"advance","seconds":6.5})"};
    std::vector<std::string> doubled = wheelSpun;
    doubled.insert(doubled.end(), {click("m_winView/m_dblBtn"), R"({"cmd":"advance","seconds":2})"});
    const std::vector<Case> cases = {
        {"a tube skin bought in the shop",
         {R"({"cmd":"pref","key":"SaveData","value":"{\"UserData\":{\"Gold\":1200}}"})", R"({"cmd":"menu"})",
          R"({"cmd":"advance","frames":20})", click("Canvas/m_downBg/clickShop"), click(kShop + "m_topBtnC"),
          click(kShop + "Viewport/m_shopItemBg/shopItem_4"), click("Canvas/m_skinInfoView/Page/m_buyImage")},
         "Gold",
         1200},
        {"a lost run settled", {kGold40, R"({"cmd":"run","tp":0})", kUntilDeath}, "LvExp", 0},
        {"a level completed by the lost run", {kLevelFull, R"({"cmd":"run","tp":0})", kUntilDeath}, "Lv", 1},
        {"the run's coins paid by home",
         // Under this seed the autopilot picks up a coin in its first 40 s.
         {kGold40, R"({"cmd":"run","tp":0})", R"({"cmd":"autopilot","on":true})", R"({"cmd":"advance","seconds":40})",
          R"({"cmd":"autopilot","on":false})", kUntilDeath, click("m_faileView/clickHome")},
         "Gold",
         40},
        {"the wheel's prize", wheelSpun, "Gold", 40},
        {"the wheel's prize doubled", doubled, "Gold", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        std::vector<std::string> lines = c.steps;
        lines.push_back(R"({"cmd":"record"})");
        lines.push_back(R"({"cmd":"kill"})");
        int code = 0;
        const auto answers = drive(data.path(), lines, code);
        ASSERT_EQ(answers.size(), lines.size() - 1) << "every step answered, the kill none";
        // Stops before the last answer, the record's, which is read below.
        for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
            ASSERT_EQ(answers[i]["ok"], true) << lines[i] << " -> " << answers[i].dump();
        }
        EXPECT_NE(code, 0) << "the session was killed, not shut down";
        const Json live = answers.back()["value"];
        if (!c.before.is_null()) {
            // Without this, a case whose steps did nothing could pass, as an unchanged record
            // would be the same on disk and in the game.
            ASSERT_NE(live[c.changed], c.before) << "the steps changed " << c.changed;
        }

        const auto next = drive(data.path(), {R"({"cmd":"pref","key":"SaveData"})"}, code);
        ASSERT_EQ(next.size(), 1u);
        ASSERT_TRUE(next[0]["value"].is_string()) << next[0].dump();
        // The stored value is a string that itself holds JSON, so it is parsed a second time; its
        // UserData is the part the record command answers with.
        const Json saved = Json::parse(next[0]["value"].get<std::string>())["UserData"];
        EXPECT_EQ(saved, live) << "on disk: " << saved.dump() << "\nlive: " << live.dump();
    }
}

}  // namespace killed_session
}  // namespace
