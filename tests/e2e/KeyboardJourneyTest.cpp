// The game without a mouse, through the real binary: the menu by Tab, Return and Escape, a run
// steered by keys and the stick, paused by P, the pad's Start and the window losing focus,
// resumed after the count, retried with R after a death, and left by the pause panel's Home.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DriverScript.h"
#include "support/Process.h"

namespace {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::DriverScript;
using testing_support::TempDir;

// Plays the game by commands that are queued in a DriverScript and sent to one process in one go,
// then checks the answers by the index each command returned. A first session only reads the order
// in which Tab visits the menu's controls; the journey then turns positions in that order into
// numbers of Tab taps, so the layout is not written into the test. The last test mixes good and
// bad commands in one session and expects each refusal to name its cause.
bool endsWith(const Json& path, const std::string& tail) { return path.is_string() && path.get<std::string>().ends_with(tail); }

// Where Tab goes on the main menu, in order.
std::vector<std::string> menuFocusOrder() {
    DriverScript s;
    // By then the main menu is up; the journey waits as long before its first Tab, so both
    // sessions meet the same controls.
    s.seconds(12);
    const auto focus = s.cmd("focus");
    TempDir data;
    const auto answers = s.run(data.path());
    std::vector<std::string> order;
    // If the session ended early the order stays empty, and the caller's checks on the button
    // positions fail instead of this line reading past the answers.
    if (answers.size() > focus)
        for (const Json& p : answers[focus]["reachable"]) order.push_back(p.get<std::string>());
    return order;
}

std::size_t indexEndingWith(const std::vector<std::string>& order, const std::string& tail) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (endsWith(Json(order[i]), tail)) return i;
    // The size stands for not found; the caller must test for it before using the result as a
    // number of taps.
    return order.size();
}

TEST(KeyboardJourney, FromTheMenuThroughARunAndBackWithoutAMouse) {
    const std::vector<std::string> order = menuFocusOrder();
    const std::size_t shop = indexEndingWith(order, "clickShop");
    const std::size_t start = indexEndingWith(order, "clickStartGame");
    ASSERT_LT(shop, order.size()) << "Tab reaches the shop button";
    ASSERT_LT(start, order.size()) << "Tab reaches the start button";

    DriverScript s;
    s.seconds(12);
    const auto menu = s.cmd("scene");
    for (std::size_t i = 0; i <= shop; ++i) s.tap("tab");
    const auto onShop = s.cmd("focus");
    s.tap("return");
    s.frames(1);
    const auto shopOpen = s.get("Canvas/m_shopView", "active");
    s.tap("back");
    const auto shopClosed = s.get("Canvas/m_shopView", "active");
    // Closing the shop leaves the focus on its button, so this counts the way on from there, round
    // the end of the list if need be. With 8 controls, shop at 5 and start at 2: (2 + 8 - 5) % 8 =
    // 5 taps, through 6, 7, 0, 1 and 2. Adding the size first keeps the unsigned subtraction from
    // wrapping.
    for (std::size_t i = 0; i < (start + order.size() - shop) % order.size(); ++i) s.tap("tab");
    const auto onStart = s.cmd("focus");
    s.tap("return");
    s.seconds(1);
    const auto inRun = s.cmd("state");

    // Steering: Right for half a second, then the stick as far left for as long.
    const auto turn0 = s.get("m_ballBgObj", "localEuler");
    s.cmd("key", {{"key", "right"}, {"action", "down"}});
    s.seconds(0.5);
    s.cmd("key", {{"key", "right"}, {"action", "up"}});
    s.frames(1);
    const auto turnRight = s.get("m_ballBgObj", "localEuler");
    s.cmd("pad", {{"axis", "leftx"}, {"value", -1.0}});
    s.seconds(0.5);
    // The axis keeps its value until another is sent, so without this the tube would go on
    // turning.
    s.cmd("pad", {{"axis", "leftx"}, {"value", 0.0}});
    s.frames(1);
    const auto turnBack = s.get("m_ballBgObj", "localEuler");

    // P pauses; over two seconds nothing moves; Tab reaches Home and back; Return resumes after the count.
    s.tap("p");
    const auto pausedPanel = s.get("m_pauseView", "active");
    const auto pausedFocus = s.cmd("focus");
    const auto frozenA = s.get("m_ballBgObj", "worldPosition");
    s.seconds(2);
    const auto frozenB = s.get("m_ballBgObj", "worldPosition");
    s.tap("down");
    const auto onHome = s.cmd("focus");
    // Puts the focus back on Resume, so that Return resumes instead of going Home.
    s.tap("up");
    s.tap("return");
    // Longer than the count after which a resumed run moves again, so the panel is gone and the
    // ball has moved by the next readings.
    s.seconds(3.5);
    const auto resumedPanel = s.get("m_pauseView", "active");
    const auto movedOn = s.get("m_ballBgObj", "worldPosition");

    // The pad's Start, then the window losing its focus.
    s.padTap("start");
    const auto padPaused = s.get("m_pauseView", "active");
    const auto padFrozenA = s.get("m_ballBgObj", "worldPosition");
    s.seconds(2);
    const auto padFrozenB = s.get("m_ballBgObj", "worldPosition");
    s.padTap("start");
    s.seconds(3.5);
    const auto padResumed = s.get("m_pauseView", "active");
    s.cmd("window", {{"event", "focus-lost"}});
    s.frames(1);
    const auto focusPaused = s.get("m_pauseView", "active");
    s.cmd("window", {{"event", "focus-gained"}});
    s.seconds(1);
    const auto stillPaused = s.get("m_pauseView", "active");
    // Ends the pause that the lost focus began; otherwise the run would stand still through the
    // wait for the death.
    s.tap("p");
    s.seconds(3.5);

    // Nobody steers: the ball dies; R starts a fresh endless run at once.
    s.seconds(25);
    const auto dead = s.cmd("state");
    const auto failShown = s.get("m_faileView", "active");
    s.tap("r");
    s.frames(3);
    const auto retried = s.cmd("state");

    // Home from the pause panel.
    s.tap("p");
    s.tap("tab");
    const auto homeFocus = s.cmd("focus");
    s.tap("return");
    s.frames(3);
    const auto home = s.cmd("scene");

    TempDir data;
    const auto a = s.run(data.path());
    ASSERT_EQ(a.size(), s.size());
    EXPECT_EQ(a[menu]["scene"], "MainMenuView");
    EXPECT_TRUE(endsWith(a[onShop]["value"], "clickShop")) << a[onShop].dump();
    EXPECT_EQ(a[shopOpen]["value"], true);
    EXPECT_EQ(a[shopClosed]["value"], false) << "Escape closes the shop";
    EXPECT_TRUE(endsWith(a[onStart]["value"], "clickStartGame")) << a[onStart].dump();
    EXPECT_EQ(a[inRun]["value"]["m_isGameStart"], true);
    // Half a second of steering is 90 degrees to the right; the same time with the stick at -1
    // takes it back, so the second check is against the same start.
    EXPECT_NEAR(a[turnRight]["value"][2].get<double>() - a[turn0]["value"][2].get<double>(), 90.0, 3.0);
    EXPECT_NEAR(a[turnBack]["value"][2].get<double>() - a[turn0]["value"][2].get<double>(), 0.0, 3.0);

    EXPECT_EQ(a[pausedPanel]["value"], true);
    EXPECT_TRUE(endsWith(a[pausedFocus]["value"], "clickResume")) << a[pausedFocus].dump();
    EXPECT_EQ(a[frozenA]["value"], a[frozenB]["value"]) << "paused by P, the run stands still";
    EXPECT_TRUE(endsWith(a[onHome]["value"], "m_pauseView/SafeArea/Bg/m_buttons/clickHome")) << a[onHome].dump();
    EXPECT_EQ(a[resumedPanel]["value"], false);
    // Index 2 is z, along which the ball travels. The comparison is with the last frozen reading,
    // so only movement after the resume counts.
    EXPECT_GT(a[movedOn]["value"][2].get<double>(), a[frozenB]["value"][2].get<double>() + 1.0) << "and moves on";

    EXPECT_EQ(a[padPaused]["value"], true);
    EXPECT_EQ(a[padFrozenA]["value"], a[padFrozenB]["value"]) << "paused by the pad";
    EXPECT_EQ(a[padResumed]["value"], false);
    EXPECT_EQ(a[focusPaused]["value"], true) << "losing focus pauses";
    EXPECT_EQ(a[stillPaused]["value"], true) << "regaining it does not resume";

    EXPECT_EQ(a[dead]["value"]["m_isGameStart"], false) << a[dead].dump();
    EXPECT_EQ(a[failShown]["value"], true);
    EXPECT_EQ(a[retried]["value"]["m_isGameStart"], true) << a[retried].dump();
    EXPECT_EQ(a[retried]["value"]["m_gamePoints"], 0);
    EXPECT_EQ(a[retried]["value"]["m_gameTp"], 0);
    EXPECT_TRUE(endsWith(a[homeFocus]["value"], "clickHome")) << a[homeFocus].dump();
    EXPECT_EQ(a[home]["scene"], "MainMenuView");
}

TEST(KeyboardJourney, TheDriversKeyPadAndWindowCommandsRefuseWhatTheyDoNotKnow) {
    struct Step {
        Json line;
        bool ok;
        const char* errorFragment;
    };
    // The order matters for the pad: the second down is refused because the first is still held,
    // and the up that follows is accepted, so the refusal left the button's state alone.
    const std::vector<Step> steps = {
        {{{"cmd", "key"}, {"key", "f11"}, {"action", "down"}}, true, ""},
        {{{"cmd", "key"}, {"key", "f11"}, {"action", "up"}}, true, ""},
        {{{"cmd", "key"}, {"key", "hyper"}, {"action", "down"}}, false, "\"tab\""},
        {{{"cmd", "pad"}, {"button", "start"}, {"action", "down"}}, true, ""},
        {{{"cmd", "pad"}, {"button", "start"}, {"action", "down"}}, false, "already down"},
        {{{"cmd", "pad"}, {"button", "start"}, {"action", "up"}}, true, ""},
        {{{"cmd", "pad"}, {"button", "x"}, {"action", "down"}}, false, "unknown pad button"},
        {{{"cmd", "pad"}, {"axis", "leftx"}, {"value", 1.5}}, false, "between -1 and 1"},
        {{{"cmd", "pad"}, {"axis", "rightx"}, {"value", 0.5}}, false, "unknown pad axis"},
        {{{"cmd", "pad"}}, false, "\"button\" or an \"axis\""},
        {{{"cmd", "window"}, {"event", "focus-lost"}}, true, ""},
        {{{"cmd", "window"}, {"event", "shake"}}, false, "unknown window event"},
        {{{"cmd", "window"}}, false, "\"event\""},
    };
    DriverScript s;
    // Its answer takes index 0, which is why step i is found at i + 1 below and one more answer
    // than steps is expected.
    s.frames(1);
    for (const auto& st : steps) s.add(st.line);
    TempDir data;
    auto result = s.launch(data.path(), {}, 60);
    // An exit code of 0 shows that the refused commands did not end the session.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto answers = answerLines(result.out);
    ASSERT_EQ(answers.size(), steps.size() + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Json& a = answers[i + 1];
        EXPECT_EQ(a["ok"], steps[i].ok) << steps[i].line.dump() << " -> " << a.dump();
        if (!steps[i].ok) {
            EXPECT_NE(a["error"].get<std::string>().find(steps[i].errorFragment), std::string::npos) << a.dump();
        }
    }
}

}  // namespace
