// Key bindings through the real binary: keys rebound on the settings' key bindings page, a
// conflicting one refused there, the session killed; the next session steers and pauses by the
// new keys and not by the old ones, then resets to the defaults, which the session after that
// uses again. And the page by the keyboard and the pad alone.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {
namespace key_bindings_journey {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;

// Sessions are written out in full as lists of JSON commands before anything runs: Session's
// helpers append the commands, those that ask for something hand back their index, and run() feeds
// the list to one process and returns the answers. Answers match commands by position, so the
// indices gathered while scripting pick out the values to check. Sessions given the same data
// directory follow one another as restarts of one player's game.
const std::string kPage = "Canvas/m_keyBindingsView/Page/";

struct Session {
    std::vector<Json> lines;

    // Returns the command's index, which is also the index of its answer in what run() returns, as
    // each command but a closing kill answers with one line.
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
        // Read one frame after the release. It is the total turn, not the change, so subtract an
        // earlier reading to get what this hold did.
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
    // Only the index comes back here; the text will be the one shown at this point of the script,
    // so ask before a later step replaces it.
    std::size_t tip() { return cmd("get", {{"path", kPage + "m_tipTxt"}, {"prop", "text"}}); }

    // Runs the session on `dir`; every command must succeed (a closing kill answers nothing).
    std::vector<Json> run(const std::string& dir) const {
        std::string input;
        // dump() without an indent writes no line breaks, so each command stays on one input line.
        for (const Json& l : lines) input += l.dump() + "\n";
        auto result =
            runProcess(GYRO_EXE, {"--headless", "--no-guide", "--seed", "3", "--data-dir", dir, "--script", "-"}, input, 180);
        auto answers = answerLines(result.out);
        const bool killed = !lines.empty() && lines.back()["cmd"] == "kill";
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value; callers
        // therefore assert the size again before they index the answers.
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

// The size test comes first: for a tail longer than s the unsigned subtraction would wrap and
// compare would throw out_of_range.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Where a control stands in the order the focus visits, from a "focus" answer.
std::size_t focusIndex(const Json& focus, const std::string& tail) {
    const Json& list = focus["reachable"];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (endsWith(list[i].get<std::string>(), tail)) return i;
    // 0 is also a valid position, so the recorded failure is what tells a missing control from the
    // first one.
    ADD_FAILURE() << tail << " is not reachable: " << focus.dump();
    return 0;
}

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
    // Q takes the place of the keyboard keys for this action while its pad button stays.
    EXPECT_EQ(a[steerTip]["value"], "Steer left: Q, Pad Left");
    EXPECT_EQ(a[refusedTip]["value"], "Tab is already used by Next button");
    EXPECT_EQ(a[retryKeys]["value"], "R");

    Session second;
    second.cmd("run", {{"tp", 0}});
    second.seconds(1);
    const auto start = second.cmd("get", {{"path", "m_ballBgObj"}, {"prop", "localEuler"}});
    // The old key goes first: its reading should match the start, and it then serves as the
    // baseline for Q.
    const auto byOldKey = second.hold("left", 0.5);
    const auto byNewKey = second.hold("q", 0.5);
    second.tap("p");
    const auto afterP = second.cmd("get", {{"path", "m_pauseView"}, {"prop", "active"}});
    second.tap("z");
    const auto afterZ = second.cmd("get", {{"path", "m_pauseView"}, {"prop", "active"}});
    // The second Z resumes, and the wait covers the count before the menu is opened.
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
    // 180 degrees a second for 0.5 s is 90 degrees, and left counts down: from 0 the reading goes
    // to about -90. The raw difference is compared, so the angle must not be folded into 0 to 360.
    EXPECT_NEAR(turnOf(b[byNewKey]) - turnOf(b[byOldKey]), -90.0, 3.0) << "Q steers left at 180 degrees a second";
    EXPECT_EQ(b[afterP]["value"], false) << "P no longer pauses";
    EXPECT_EQ(b[afterZ]["value"], true) << "Z pauses";
    EXPECT_EQ(b[resetTip]["value"], "Keys reset to defaults");
    EXPECT_EQ(b[pauseKeys]["value"], "P, Pad Start");

    // This session rebinds nothing itself, so P pausing shows that the reset reached the data
    // directory.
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

TEST(KeyBindingsJourney, ThePageWorksByTheKeyboardAndThePadAlone) {
    // Where the focus goes on the menu, the settings and the page (read with the mouse).
    Session look;
    look.cmd("menu");
    look.seconds(1);
    const auto menuFocus = look.cmd("focus");
    look.click("Canvas/SafeArea/m_downBg/clickSysSet");
    look.seconds(0.5);
    const auto settingsFocus = look.cmd("focus");
    look.click("Canvas/m_sysSetView/SecPage/clickKeyBindings");
    look.seconds(0.5);
    const auto pageFocus = look.cmd("focus");
    look.cmd("quit");
    // A directory of its own, so the session under test also starts from fresh data and meets the
    // same focus order.
    TempDir lookData;
    const auto f = look.run(lookData.path());
    ASSERT_EQ(f.size(), look.lines.size());
    const std::size_t toSettings = focusIndex(f[menuFocus], "clickSysSet");
    const std::size_t toKeys = focusIndex(f[settingsFocus], "clickKeyBindings");
    const std::size_t pauseSet = focusIndex(f[pageFocus], "Row_pause/clickSet");
    const std::size_t steerRightSet = focusIndex(f[pageFocus], "Row_steerRight/clickSet");
    // The pad walks up from Pause to Steer right, so Pause must come later in the order; otherwise
    // the loop of dpup taps would not run.
    ASSERT_GT(pauseSet, steerRightSet);

    Session s;
    s.cmd("menu");
    s.seconds(1);
    // The first Tab lands on index 0, so index n takes n + 1 taps: a button at index 3 needs four.
    // The count starts over on each screen opened.
    for (std::size_t i = 0; i <= toSettings; ++i) s.tap("tab");
    s.tap("return");
    s.seconds(0.5);
    for (std::size_t i = 0; i <= toKeys; ++i) s.tap("tab");
    s.tap("return");
    s.seconds(0.5);
    for (std::size_t i = 0; i <= pauseSet; ++i) s.tap("tab");
    s.tap("return");
    s.tap("x");
    const auto byKeys = s.tip();
    auto padTap = [&](const std::string& button) {
        s.cmd("pad", {{"button", button}, {"action", "down"}});
        s.cmd("pad", {{"button", button}, {"action", "up"}});
        s.frames(1);
    };
    // One step up for each place between the two rows: from index 9 to index 5 takes four.
    for (std::size_t i = steerRightSet; i < pauseSet; ++i) padTap("dpup");
    const auto padFocus = s.cmd("focus");
    padTap("a");
    padTap("dpup");  // the answer, not a focus move
    const auto byPad = s.tip();
    padTap("b");
    const auto pageOpen = s.cmd("get", {{"path", "Canvas/m_keyBindingsView"}, {"prop", "active"}});
    const auto settingsOpen = s.cmd("get", {{"path", "Canvas/m_sysSetView"}, {"prop", "active"}});
    s.cmd("quit");
    TempDir data;
    const auto a = s.run(data.path());
    ASSERT_EQ(a.size(), s.lines.size());
    EXPECT_EQ(a[byKeys]["value"], "Pause: X, Pad Start");
    EXPECT_TRUE(endsWith(a[padFocus]["value"].get<std::string>(), "Row_steerRight/clickSet")) << a[padFocus].dump();
    // Only the pad's part has changed; Right and D are still bound.
    EXPECT_EQ(a[byPad]["value"], "Steer right: Right, D, Pad Up");
    EXPECT_EQ(a[pageOpen]["value"], false) << "the pad's B closes the page";
    EXPECT_EQ(a[settingsOpen]["value"], true) << "and only the page";
}

}  // namespace key_bindings_journey
}  // namespace
