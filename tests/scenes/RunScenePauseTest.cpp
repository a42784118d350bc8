// Pause, keyboard and pad steering and the quick retry on the real run scene: the run's clock
// stands still while paused and moves on after the count; keys and the stick turn the tube at
// a steady rate; a press held across a pause steers only after it was let go.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "frame/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/PauseView.h"

namespace gyro::testing {
namespace {

using platform::InputEvent;
using platform::KeyCode;
using platform::PadAxis;
using platform::PadButton;

// Feeds queued input events to the run scene, steps it by frames and compares what the carrier,
// the pause panel and the game manager show before and after. The helpers of the fixture send
// keys, press buttons by object path and wait out the resume count; the tests chain them into
// whole sequences. An event is queued first, then at least one frame runs, and only then is the
// result checked. The time scale is global and outlives a scene, so tests that leave the run for
// good check that it is back at one.
class RunScenePause : public RunSceneFixture {
public:
    platform::ScriptedInput& in() { return world.service<platform::Input>().scripted(); }
    // Both halves are queued before a frame runs, so the key does not stay held into the next step
    // of a test.
    void tap(KeyCode k) {
        in().queue(InputEvent::keyDown(k));
        in().queue(InputEvent::keyUp(k));
    }
    // An endless run is already moving when startRun returns, so tests compare two readings and do
    // not expect a start at zero.
    float z() const { return carrier().transform().localPosition().z; }
    float turn() const { return carrier().transform().localEulerAngles().z; }
    // The handle is tested first, as it may be empty. Only the panel's own flag is read, not those
    // of its parents.
    bool pauseShown() const { return view().m_pauseView && view().m_pauseView->activeSelf(); }
    // The first object named `name` under the object named `root`.
    platform::GameObject* under(const std::string& root, const std::string& name) const {
        // A std::function held by reference lets the lambda call itself. The search goes depth
        // first: a child's name is tested, then everything below that child, then its next
        // sibling. The root's own name is not tested.
        std::function<platform::GameObject*(platform::Transform&)> walk = [&](platform::Transform& t) -> platform::GameObject* {
            for (platform::Transform* c : t.children()) {
                if (c->gameObject().name() == name) return &c->gameObject();
                if (auto* found = walk(*c)) return found;
            }
            return nullptr;
        };
        // A missing root gives null just as a missing child does, so the caller has one case to
        // handle.
        platform::GameObject* r = world.find(root);
        return r ? walk(r->transform()) : nullptr;
    }
    // The path is a root name, a slash and the name of an object at any depth below it:
    // "m_pauseView/clickResume" looks for clickResume under m_pauseView. The slash is required,
    // since both names are cut at it.
    void pressButton(const std::string& path) {
        const auto slash = path.find('/');
        platform::GameObject* o = under(path.substr(0, slash), path.substr(slash + 1));
        // A failed assertion returns from this helper before the null is used, but the calling
        // test goes on.
        ASSERT_NE(o, nullptr) << path;
        // Looks at the parents too, so a button inside a hidden panel fails here. The press below
        // goes straight to the component and sends no touch or key event.
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->getComponent<platform::Button>()->press();
    }
    // The count of the pause panel, a little over its length.
    void waitForCount() { run(static_cast<float>(PauseView::kCount) * PauseView::kCountStepSeconds + 0.1f); }
};

TEST_F(RunScenePause, EachWayOfPausingFreezesTheRunAndResumingAfterTheCountMovesItOn) {
    struct Case {
        const char* name;
        std::function<void(RunScenePause&)> pause;
        std::function<void(RunScenePause&)> resume;
    };
    // The key is captured by value because the returned function outlives this call. The fixture
    // comes in as an argument, so the table holds no reference to it.
    auto key = [](KeyCode k) { return [k](RunScenePause& t) { t.tap(k); }; };
    auto pad = [](PadButton b) {
        return [b](RunScenePause& t) {
            t.in().queue(InputEvent::padDown(b));
            t.in().queue(InputEvent::padUp(b));
        };
    };
    const std::vector<Case> cases = {
        {"P", key(KeyCode::P), key(KeyCode::P)},
        {"Escape", key(KeyCode::Escape), key(KeyCode::Escape)},
        {"the pad's Start", pad(PadButton::Start), pad(PadButton::Start)},
        {"the pad's B", pad(PadButton::B), pad(PadButton::B)},
        {"focus lost, Resume button", [](RunScenePause& t) { t.in().queue(InputEvent::focusLost()); },
         [](RunScenePause& t) { t.pressButton("m_pauseView/clickResume"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRun(0);
        run(0.5f);
        // Invulnerable as after a revive: its end waits for the run's clock too.
        view().wudi(0.5f);
        c.pause(*this);
        frames(1, kFrame);
        ASSERT_TRUE(view().paused());
        EXPECT_TRUE(pauseShown());
        EXPECT_EQ(platform::Time::timeScale(), 0.0f);
        const float frozen = z();
        run(2.0f);
        // Exact equality is meant: with a time scale of zero nothing may be added to the position,
        // not even a rounding error.
        EXPECT_EQ(z(), frozen) << "the carrier stands still";
        // Two seconds have been stepped, four times the 0.5 s that were set, so the flag can still
        // be on only if its timer follows the scaled time.
        EXPECT_TRUE(gm.m_isWudi) << "the invulnerability waits";
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test that picks the focus case.
        if (std::string(c.name).rfind("focus", 0) == 0) {
            in().queue(InputEvent::focusGained());
            run(1.0f);
            EXPECT_TRUE(view().paused()) << "focus coming back does not resume";
        }
        c.resume(*this);
        frames(1, kFrame);
        EXPECT_TRUE(view().paused()) << "the count runs first";
        waitForCount();
        EXPECT_FALSE(view().paused());
        EXPECT_FALSE(pauseShown());
        run(0.5f);
        // At the starting speed of 10 units a second, half a second covers about 5 units; the
        // bound of 2 proves motion without depending on the exact frame in which the count ended.
        EXPECT_GT(z(), frozen + 2.0f) << "the run moves on";
        EXPECT_FALSE(gm.m_isWudi) << "and the invulnerability ends";
        EXPECT_TRUE(gm.m_isGameStart);
    }
}

TEST_F(RunScenePause, PausingAgainDuringTheCountStopsIt) {
    startRun(0);
    run(0.3f);
    tap(KeyCode::P);
    frames(1, kFrame);
    tap(KeyCode::P);
    // Long enough for the count to have taken a step and short enough that it still runs, which
    // the two checks below confirm.
    run(1.2f);
    auto* pv = view().m_pauseView->getComponent<PauseView>();
    ASSERT_TRUE(pv->counting());
    EXPECT_EQ(under("m_pauseView", "m_countTxt")->getComponent<platform::Text>()->text(), "2");
    // Escape stops a count that P began: the pausing keys can be mixed.
    tap(KeyCode::Escape);
    frames(1, kFrame);
    EXPECT_FALSE(pv->counting());
    // Waits a whole count length, so a count that was only hidden and not stopped would resume the
    // run here and fail the check.
    waitForCount();
    EXPECT_TRUE(view().paused()) << "paused again, no count";

    // Resumed, and paused once more in the same scene: the pausing press does not also start the count.
    tap(KeyCode::P);
    frames(1, kFrame);
    waitForCount();
    ASSERT_FALSE(view().paused());
    tap(KeyCode::P);
    // The press arrives in the first frame; the second would show a count started by that same
    // press.
    frames(2, kFrame);
    EXPECT_TRUE(view().paused());
    EXPECT_FALSE(pv->counting());
}

TEST_F(RunScenePause, ReturnSpaceOrThePadsAStartAChallengeAsItsFirstTouchDoes) {
    struct Case {
        const char* name;
        InputEvent down, up;
    };
    const std::vector<Case> cases = {
        {"Return", InputEvent::keyDown(KeyCode::Return), InputEvent::keyUp(KeyCode::Return)},
        {"Space", InputEvent::keyDown(KeyCode::Space), InputEvent::keyUp(KeyCode::Space)},
        {"the pad's A", InputEvent::padDown(PadButton::A), InputEvent::padUp(PadButton::A)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRun(3);
        run(0.5f);
        // Without this check a challenge that started by itself would pass the rest of the case.
        ASSERT_FALSE(gm.m_isGameStart) << "a challenge waits for its first touch";
        const float waiting = z();
        in().queue(c.down);
        in().queue(c.up);
        frames(1, kFrame);
        EXPECT_TRUE(gm.m_isGameStart);
        EXPECT_FALSE(view().m_mainMenuView->activeSelf()) << "the start overlay goes";
        run(0.5f);
        EXPECT_GT(z(), waiting + 2.0f);
        gm.endGame(false);  // the next case starts from a run that ended
        frames(1, kFrame);
    }
}

TEST_F(RunScenePause, NothingPausesBeforeAChallengesFirstTouchOrAfterADeath) {
    startRun(3);
    tap(KeyCode::P);
    // The challenge still waits behind its start overlay, so there is no moving run to pause and
    // the key must be ignored.
    frames(2, kFrame);
    EXPECT_FALSE(view().paused());
    view().clickStartGame();
    run(0.2f);
    gm.endGame(false);
    frames(1, kFrame);
    tap(KeyCode::Escape);
    frames(2, kFrame);
    EXPECT_FALSE(view().paused());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(RunScenePause, TheNextSceneRunsOnItsOwnClockWhenTheRunSceneGoesWhilePaused) {
    startRun(0);
    run(0.2f);
    tap(KeyCode::P);
    frames(1, kFrame);
    ASSERT_EQ(platform::Time::timeScale(), 0.0f);
    // The load is asked for while the time scale is zero. If the leaving scene did not restore it,
    // the menu would stand still.
    SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
    frames(2, kFrame);
    ASSERT_EQ(world.activeScene(), kMainMenuScene);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(RunScenePause, KeysTheDpadAndTheStickSteerBothWaysAtTheSteadyRate) {
    struct Case {
        const char* name;
        std::vector<InputEvent> hold;
        float degreesPerSecond;
    };
    // The half-way case fixes the dead zone at 0.25: (0.625 - 0.25) / (1 - 0.25) = 0.5, and half
    // of 180 is 90 degrees a second. The value 0.2 lies below 0.25 and gives no turn.
    const std::vector<Case> cases = {
        {"Right", {InputEvent::keyDown(KeyCode::Right)}, 180.0f},
        {"Left", {InputEvent::keyDown(KeyCode::Left)}, -180.0f},
        {"D", {InputEvent::keyDown(KeyCode::D)}, 180.0f},
        {"A", {InputEvent::keyDown(KeyCode::A)}, -180.0f},
        {"Left and Right cancel", {InputEvent::keyDown(KeyCode::Left), InputEvent::keyDown(KeyCode::Right)}, 0.0f},
        {"stick full left", {InputEvent::padAxisMotion(PadAxis::LeftX, -1.0f)}, -180.0f},
        {"stick half way past the dead zone", {InputEvent::padAxisMotion(PadAxis::LeftX, 0.625f)}, 90.0f},
        {"stick in the dead zone", {InputEvent::padAxisMotion(PadAxis::LeftX, 0.2f)}, 0.0f},
        {"d-pad right", {InputEvent::padDown(PadButton::DpadRight)}, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRun(0);
        frames(1, kFrame);
        const float before = turn();
        const float ballBefore = ballRoot().transform().localEulerAngles().z;
        for (const auto& e : c.hold) in().queue(e);
        run(0.5f);
        // Half a second at 180 degrees a second is 90 degrees. One frame is worth 3.6 degrees at
        // that rate, so the tolerance of 0.5 notices a single frame gained or lost.
        EXPECT_NEAR(turn() - before, 0.5f * c.degreesPerSecond, 0.5f);
        EXPECT_NEAR(ballRoot().transform().localEulerAngles().z - ballBefore, 0.5f * c.degreesPerSecond, 0.5f);
        // Let go of everything for the next case.
        for (const auto& e : c.hold) {
            if (e.type == InputEvent::Type::KeyDown) in().queue(InputEvent::keyUp(e.key));
            if (e.type == InputEvent::Type::PadButtonDown) in().queue(InputEvent::padUp(e.padButton));
        }
        // An axis has no release event and would keep its last value, so it is centred after each
        // case.
        in().queue(InputEvent::padAxisMotion(PadAxis::LeftX, 0.0f));
        frames(1, kFrame);
    }
}

TEST_F(RunScenePause, AKeyOrFingerHeldAcrossThePauseDoesNotSteerOnResume) {
    startRun(0);
    run(0.2f);
    const glm::vec2 spot = centreOf("TouchArea") - glm::vec2(0.0f, 240.0f);
    press(spot);
    // Key and finger both go down before the pause and stay down through it, so each would steer
    // on resume if held input were simply read again.
    in().queue(InputEvent::keyDown(KeyCode::Right));
    frames(2, kFrame);
    tap(KeyCode::P);
    frames(1, kFrame);
    ASSERT_TRUE(view().paused());
    const float atPause = turn();
    run(0.5f);
    EXPECT_EQ(turn(), atPause) << "nothing steers while paused";
    // Pressing the component directly leaves the held finger and key untouched, which a real touch
    // on the button would not.
    pressButton("m_pauseView/clickResume");
    waitForCount();
    ASSERT_FALSE(view().paused());
    // The finger moves after the resume, since a finger at rest would not show whether its drag is
    // ignored.
    moveTo(spot + glm::vec2(100.0f, 0.0f));
    run(0.5f);
    EXPECT_EQ(turn(), atPause) << "the key and the finger held across the pause do not steer";
    in().queue(InputEvent::keyUp(KeyCode::Right));
    // The release gets a frame of its own, so the next key down counts as a new press.
    frames(1, kFrame);
    in().queue(InputEvent::keyDown(KeyCode::Right));
    run(0.5f);
    EXPECT_NEAR(turn() - atPause, 90.0f, 1.0f) << "a new press steers";
    in().queue(InputEvent::keyUp(KeyCode::Right));
    release(spot);
    frames(1, kFrame);
}

TEST_F(RunScenePause, HomeFromThePauseSettlesTheRunAsADeathAndGoesHome) {
    user.BestScore = 3;
    user.Gold = 10;
    startRun(0);
    run(0.5f);
    // The numbers tell the two sums apart: 7 points beat the best of 3 and replace it, while 4
    // coins are added to the 10 in hand and make 14.
    gm.m_gamePoints = 7;
    gm.m_gameScore = 4;
    tap(KeyCode::P);
    frames(1, kFrame);
    ASSERT_TRUE(view().paused());
    pressButton("m_pauseView/clickHome");
    // These checks run before any frame, so the settling and the restored time scale must be
    // complete when the button call returns.
    EXPECT_FALSE(gm.m_isGameStart);
    EXPECT_EQ(user.BestScore, 7) << "settled as a death";
    EXPECT_EQ(user.Gold, 14) << "the run's coins paid as going home pays";
    EXPECT_FALSE(world.find("m_faileView")->activeSelf()) << "no fail panel, no revive offer";
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    frames(2, kFrame);
    EXPECT_EQ(world.activeScene(), kMainMenuScene);
}

TEST_F(RunScenePause, RetryAfterADeathStartsTheSameKindOfRunAfreshAndPaysAsHome) {
    struct Case {
        int tp;
        std::function<void(RunScenePause&)> retry;
        std::int64_t paid;
    };
    const std::vector<Case> cases = {
        {0, [](RunScenePause& t) { t.tap(KeyCode::R); }, 5},
        {0, [](RunScenePause& t) { t.pressButton("m_faileView/clickRetry"); }, 5},
        {3, [](RunScenePause& t) { t.tap(KeyCode::R); }, 0},  // a challenge pays no run coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("run type " + std::to_string(c.tp));
        // Set again for each case, so that coins paid in an earlier one do not count: 100 becomes
        // 105 after an endless run with 5 coins and stays 100 after a challenge.
        user.Gold = 100;
        startRun(c.tp);
        if (c.tp != 0) view().clickStartGame();
        run(0.3f);
        gm.m_gameScore = 5;
        gm.endGame(false);
        frames(1, kFrame);
        ASSERT_TRUE(world.find("m_faileView")->activeSelf());
        // A handle, not an address: the new scene's view may well be allocated where the old one was.
        const platform::Ref<MainView> before(&view());
        c.retry(*this);
        // Gives the scene load time to replace the old scene; only then does the handle to the old
        // view read null.
        frames(3, kFrame);
        EXPECT_EQ(user.Gold, 100 + c.paid);
        EXPECT_EQ(before.get(), nullptr) << "a new run scene";
        EXPECT_EQ(gm.m_gameTp, c.tp);
        EXPECT_EQ(gm.m_gameScore, 0);
        EXPECT_EQ(gm.m_gamePoints, 0);
        EXPECT_FALSE(world.find("m_faileView")->activeSelf());
        EXPECT_EQ(gm.m_isGameStart, c.tp == 0) << "an endless run starts at once, a challenge at the first touch";
    }
}

}  // namespace
}  // namespace gyro::testing
