// Key bindings through the real binary: keys rebound on the settings' key bindings page, a
// conflicting one refused there, the session killed; the next session steers and pauses by the
// new keys and not by the old ones, then resets to the defaults, which the session after that
// uses again.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;

const std::string kPage = "Canvas/m_keyBindingsView/Page/";

struct Session {
    std::vector<Json> lines;

    std::size_t cmd(const std::string& name, Json fields = Json::object()) {
        Json j{{"cmd", name}};
        for (auto& [k, v] : fields.items()) j[k] = v;
        lines.push_back(std::move(j));
        return lines.size() - 1;
    }
    void frames(int n) { cmd("advance", {{"frames", n}}); }
    void seconds(double s) { cmd("advance", {{"seconds", s}}); }
    void click(const std::string& path) {
        cmd("click", {{"path", path}});
        frames(2);
    }
    void tap(const std::string& key) {
        cmd("key", {{"key", key}, {"action", "down"}});
        cmd("key", {{"key", key}, {"action", "up"}});
        frames(1);
    }
    // Holds a key for a while; the turn of the tube afterwards.
    std::size_t hold(const std::string& key, double s) {
        cmd("key", {{"key", key}, {"action", "down"}});
        seconds(s);
        cmd("key", {{"key", key}, {"action", "up"}});
        frames(1);
        return cmd("get", {{"path", "m_ballBgObj"}, {"prop", "localEuler"}});
    }
    void openPage() {
        cmd("menu");
        seconds(1);
        click("Canvas/SafeArea/m_downBg/clickSysSet");
        seconds(0.5);
        click("Canvas/m_sysSetView/SecPage/clickKeyBindings");
        seconds(0.5);
    }
    std::size_t tip() { return cmd("get", {{"path", kPage + "m_tipTxt"}, {"prop", "text"}}); }

    // Runs the session on `dir`; every command must succeed (a closing kill answers nothing).
    std::vector<Json> run(const std::string& dir) const {
        std::string input;
        for (const Json& l : lines) input += l.dump() + "\n";
        auto result =
            runProcess(GYRO_EXE, {"--headless", "--no-guide", "--seed", "3", "--data-dir", dir, "--script", "-"}, input, 180);
        auto answers = answerLines(result.out);
        const bool killed = !lines.empty() && lines.back()["cmd"] == "kill";
        EXPECT_EQ(answers.size(), lines.size() - (killed ? 1 : 0)) << result.err;
        if (killed) {
            EXPECT_NE(result.exitCode, 0) << "the session was killed, not shut down";
        }
        for (std::size_t i = 0; i < answers.size() && i < lines.size(); ++i)
            EXPECT_EQ(answers[i]["ok"], true) << lines[i].dump() << " -> " << answers[i].dump();
        return answers;
    }
};

double turnOf(const Json& answer) { return answer["value"][2].get<double>(); }

TEST(KeyBindingsJourney, ReboundKeysSteerAndPauseAfterARestartAndAResetBringsBackTheDefaults) {
    TempDir data;

    Session first;
    first.openPage();
    first.click(kPage + "Row_steerLeft/clickSet");
    first.tap("q");
    const auto steerTip = first.tip();
    first.click(kPage + "Row_pause/clickSet");
    first.tap("z");
    first.click(kPage + "Row_retry/clickSet");
    first.tap("tab");  // moves the focus on menus, as Retry's panel does
    const auto refusedTip = first.tip();
    const auto retryKeys = first.cmd("get", {{"path", kPage + "Row_retry/m_keyTxts"}, {"prop", "text"}});
    first.cmd("kill");
    const auto a = first.run(data.path());
    ASSERT_EQ(a.size(), first.lines.size() - 1);
    EXPECT_EQ(a[steerTip]["value"], "Steer left: Q, Pad Left");
    EXPECT_EQ(a[refusedTip]["value"], "Tab is already used by Next button");
    EXPECT_EQ(a[retryKeys]["value"], "R");

    Session second;
    second.cmd("run", {{"tp", 0}});
    second.seconds(1);
    const auto start = second.cmd("get", {{"path", "m_ballBgObj"}, {"prop", "localEuler"}});
    const auto byOldKey = second.hold("left", 0.5);
    const auto byNewKey = second.hold("q", 0.5);
    second.tap("p");
    const auto afterP = second.cmd("get", {{"path", "m_pauseView"}, {"prop", "active"}});
    second.tap("z");
    const auto afterZ = second.cmd("get", {{"path", "m_pauseView"}, {"prop", "active"}});
    second.tap("z");
    second.seconds(3.5);
    second.openPage();
    second.click(kPage + "clickReset");
    const auto resetTip = second.tip();
    const auto pauseKeys = second.cmd("get", {{"path", kPage + "Row_pause/m_keyTxts"}, {"prop", "text"}});
    second.cmd("quit");
    const auto b = second.run(data.path());
    ASSERT_EQ(b.size(), second.lines.size());
    EXPECT_NEAR(turnOf(b[byOldKey]), turnOf(b[start]), 1.0) << "Left no longer steers";
    EXPECT_NEAR(turnOf(b[byNewKey]) - turnOf(b[byOldKey]), -90.0, 3.0) << "Q steers left at 180 degrees a second";
    EXPECT_EQ(b[afterP]["value"], false) << "P no longer pauses";
    EXPECT_EQ(b[afterZ]["value"], true) << "Z pauses";
    EXPECT_EQ(b[resetTip]["value"], "Keys reset to defaults");
    EXPECT_EQ(b[pauseKeys]["value"], "P, Pad Start");

    Session third;
    third.cmd("run", {{"tp", 0}});
    third.seconds(1);
    third.tap("p");
    const auto paused = third.cmd("get", {{"path", "m_pauseView"}, {"prop", "active"}});
    third.cmd("quit");
    const auto c = third.run(data.path());
    ASSERT_EQ(c.size(), third.lines.size());
    EXPECT_EQ(c[paused]["value"], true) << "P pauses again after the reset";
}

}  // namespace
