// The run screen on the real run scene: the ball model, the challenge overlay, dark skins,
// and the way back to the menu after a win.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/input/Screen.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/BallView.h"
#include "screens/CompleteView.h"

namespace gyro::testing {
namespace {

using RunSceneScreenTest = RunSceneFixture;

// Starts runs of several kinds, changes a ball, skin, window size or outcome, and reads the result
// back from the scene's objects. The view builds the models and texts, the game manager starts and
// ends the run, and the user data supplies the chosen skin. User data and window size are set
// before a run starts, because the scene takes its look from them. A new run brings a new view, so
// views and panels are fetched again after each start.
TEST_F(RunSceneScreenTest, BallModelPathScaleAndTrigger) {
    struct Case {
        int ball;
        const char* model;
        float scale;
    };
    MainView& v = startRun(0);
    // Stops the forward motion, so the ball meets no wall while the models are swapped.
    v.ballAni()->m_isStart = false;
    // The number is padded to two digits in the model's name, so 7 gives Ball_07. The cases sit on
    // both sides of where the scale changes: 31 has 1 and 32 has 50, then 41 has 50 and 42 has 1.
    for (const Case c : {Case{7, "Ball_07(Clone)", 1.0f}, Case{22, "Ball_22(Clone)", 50.0f}, Case{26, "Ball_26(Clone)", 50.0f},
                         Case{31, "Ball_31(Clone)", 1.0f}, Case{32, "Ball_32(Clone)", 50.0f}, Case{41, "Ball_41(Clone)", 50.0f},
                         Case{42, "Ball_42(Clone)", 1.0f}, Case{1, "Ball_01(Clone)", 1.0f}, Case{51, "Ball_51(Clone)", 1.0f}}) {
        SCOPED_TRACE(c.ball);
        // A handle: once freed, the old model's address may be reused by a later one.
        const platform::Ref<platform::GameObject> before = v.m_ballObj;
        v.changeBallObj(c.ball);
        platform::GameObject* ball = v.m_ballObj.get();
        ASSERT_NE(ball, nullptr);
        EXPECT_NE(ball, before.get());
        EXPECT_EQ(ball->name(), c.model);
        EXPECT_EQ(ball->transform().parent(), &ballRoot().transform());
        EXPECT_EQ(ball->transform().localScale(), glm::vec3(c.scale));
        EXPECT_EQ(ball->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(v.ballInd(), c.ball);
        // The body is a separate object from the model, so its trigger and kinematic settings have
        // to survive each swap.
        platform::GameObject& body = ballBody();
        EXPECT_NE(body.getComponent<BallView>(), nullptr);
        ASSERT_NE(body.getComponent<platform::SphereCollider>(), nullptr);
        EXPECT_TRUE(body.getComponent<platform::SphereCollider>()->isTrigger());
        ASSERT_NE(body.getComponent<platform::Rigidbody>(), nullptr);
        EXPECT_TRUE(body.getComponent<platform::Rigidbody>()->isKinematic());
        // Destruction takes effect with the frame, so the old handle and the child count are
        // checked after it.
        frames(1, kFrame);
        EXPECT_EQ(before.get(), nullptr) << "the old model is destroyed";
        // The two are the new model and the run effect; a model left behind would make three.
        EXPECT_EQ(ballRoot().transform().childCount(), 2u) << "the old model left; the run effect stays";

        // The same number again keeps the model.
        v.changeBallObj(c.ball);
        // The same object, not an equal copy: asking for the current number must not rebuild the
        // model.
        EXPECT_EQ(v.m_ballObj.get(), ball);
    }
}

TEST_F(RunSceneScreenTest, NumbersWithoutContentAreLoggedAndLeaveTheRunPlayable) {
    MainView& v = startRun(0);
    v.ballAni()->m_isStart = false;
    const platform::Color background = platform::Camera::main()->backgroundColor;
    for (int skin : {-1, 21, 1000}) {
        // Cleared for each number, so that a message from an earlier one cannot satisfy the check.
        clearLog();
        v.changeTunnel(skin);
        EXPECT_EQ(platform::Camera::main()->backgroundColor, background) << skin;
        EXPECT_TRUE(logged(platform::log::Level::Warn, "changeTunnel")) << skin;
    }
    // These lie just outside the numbers with a model, 1 to 51, with a negative one added.
    for (int ball : {0, 52, -3}) {
        clearLog();
        v.changeBallObj(ball);
        EXPECT_EQ(v.m_ballObj.get(), nullptr) << ball;
        EXPECT_TRUE(logged(platform::log::Level::Error, "ball model")) << ball;
    }
    // The failures above left the handle empty, so this shows that a valid number still works from
    // that state.
    v.changeBallObj(5);
    ASSERT_NE(v.m_ballObj.get(), nullptr);
    EXPECT_EQ(v.m_ballObj.get()->name(), "Ball_05(Clone)");

    // A token naming no template gets a plain segment in its place; the window stays whole.
    clearLog();
    v.addTunnel(MissionData(99, 30, 2));
    EXPECT_TRUE(logged(platform::log::Level::Error, "99"));
    ASSERT_EQ(v.m_tunnels.size(), 10u);
    // Ten segments 20 units apart, from 0 to 9 * 20 = 180; a token that was dropped would leave a
    // gap or a shorter list.
    EXPECT_EQ(windowZ(), (std::vector<float>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180}));
}

TEST_F(RunSceneScreenTest, ChallengeWaitsForTheFirstTouchBehindItsOverlay) {
    MainView& v = startRun(12);
    EXPECT_TRUE(v.m_mainMenuView.get()->activeSelf());
    EXPECT_EQ(v.m_sliVal.get()->text(), "0%");
    EXPECT_EQ(v.m_misSLv.get()->text(), "12");
    // The bar leads from the current challenge to the next, hence 12 and 13.
    EXPECT_EQ(v.m_misNLv.get()->text(), "13");
    EXPECT_TRUE(v.m_misSlider.get()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(v.m_misSlider.get()->value(), 0.0f);
    EXPECT_FALSE(v.m_scoreTxt.get()->gameObject().activeSelf());
    const float fingerX0 = v.m_finger.get()->transform().localPosition().x;
    // Three seconds would carry a moving run 30 units, so the zero below shows that the run really
    // waits.
    run(3.0f);
    EXPECT_FALSE(gm.m_isGameStart);
    EXPECT_FLOAT_EQ(carrier().transform().localPosition().z, 0.0f);
    EXPECT_EQ(v.m_tunnelStartNewZ, 45);
    EXPECT_NE(v.m_finger.get()->transform().localPosition().x, fingerX0) << "the hand swings";
    v.onTouchEnter();
    EXPECT_TRUE(gm.m_isGameStart);
    EXPECT_FALSE(v.m_mainMenuView.get()->activeSelf());
    run(1.0f);
    EXPECT_NEAR(carrier().transform().localPosition().z, 10.0f, 1e-3f);
}

TEST_F(RunSceneScreenTest, EndlessRunMovesAtOnceWithoutProgressBar) {
    MainView& v = startRun(0);
    EXPECT_TRUE(gm.m_isGameStart);
    EXPECT_FALSE(v.m_misSlider.get()->gameObject().activeSelf());
    EXPECT_FALSE(v.m_mainMenuView.get()->activeSelf());
    EXPECT_TRUE(v.m_scoreTxt.get()->gameObject().activeSelf());
    // The scene has already been stepped when startRun returns, so the distance is measured from
    // here and not from zero.
    const float z0 = carrier().transform().localPosition().z;
    EXPECT_GT(z0, 0.0f);
    run(1.0f);
    EXPECT_NEAR(carrier().transform().localPosition().z - z0, 10.0f, 1e-3f);
}

TEST_F(RunSceneScreenTest, TopSpeedCoversTwoHundredTwoUnitsASecond) {
    MainView& v = startRun(0);
    // At this speed the ball passes many segments, and a hit would end the run before the distance
    // is measured.
    gm.m_isWudi = true;
    v.ballAni()->m_duration = 202.0f;
    const float z0 = carrier().transform().localPosition().z;
    run(1.0f);
    EXPECT_NEAR(carrier().transform().localPosition().z - z0, 202.0f, 0.01f);
    // Half the frame rate, the same distance: the motion runs in the fixed step.
    const float z1 = carrier().transform().localPosition().z;
    // 25 frames of twice the length make up the same second as 50 normal ones. A motion tied to
    // the frame count would cover only half of the 202 units.
    frames(25, 2.0f * kFrame);
    EXPECT_NEAR(carrier().transform().localPosition().z - z1, 202.0f, 0.01f);
}

TEST_F(RunSceneScreenTest, DarkSkinsMakeTheChallengeTextsWhite) {
    struct Case {
        int skin;
        bool white;
    };
    for (const Case c : {Case{18, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.skin);
        // The skin is marked as owned before it is selected, and both happen before the run
        // starts.
        user.BallCBuyTp[static_cast<std::size_t>(c.skin)] = 1;
        user.TunnelInd(c.skin);
        MainView& v = startRun(5);
        const platform::Color white{1, 1, 1, 1};
        // Comparing two booleans checks both directions: a dark skin must give white, and skin 3
        // must not.
        EXPECT_EQ(v.m_sliVal.get()->color() == white, c.white);
        EXPECT_EQ(v.m_scoreTxt.get()->color() == white, c.white);
        // The obstacle colour comes from the skin's palette.
        const auto palette = MainView::trapPalette(c.skin);
        EXPECT_NE(std::find(palette.begin(), palette.end(), MainView::m_trapColor), palette.end());
    }
}

// What the run shows over the tube never overlaps: the points, the coin icon and count, the
// progress bar with the two challenge numbers and the percentage, in both kinds of run, on a
// portrait and a landscape window.
TEST_F(RunSceneScreenTest, TheShownCountersLieApart) {
    struct Case {
        int tp;
        int width, height;
    };
    // One list serves both kinds of run: an endless run hides the progress bar and a challenge
    // hides the points, so objects that are not shown are skipped below.
    const char* names[] = {"m_scoreTxt", "CoinIcon", "m_coinTxt", "m_misSlider", "m_misSLv", "m_misNLv", "m_sliVal"};
    for (const Case c : {Case{0, 720, 1280}, Case{3, 720, 1280}, Case{0, 1280, 720}, Case{3, 1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.tp) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
        // Set before the run starts, so the scene is laid out for this window from its first
        // frame.
        world.service<platform::Screen>().setSize(c.width, c.height);
        startRun(c.tp);
        std::vector<std::pair<std::string, platform::Rect>> shown;
        for (const char* name : names) {
            platform::GameObject* o = world.find(name);
            ASSERT_NE(o, nullptr) << name;
            if (!o->activeInHierarchy()) continue;
            const auto r = o->getComponent<platform::RectTransform>()->screenRect();
            ASSERT_TRUE(r.has_value()) << name;
            EXPECT_GE(r->x, 0.0f) << name << " is off the screen";
            EXPECT_LE(r->x + r->width, static_cast<float>(c.width)) << name << " is off the screen";
            EXPECT_LE(r->y + r->height, static_cast<float>(c.height)) << name << " is off the screen";
            shown.emplace_back(name, *r);
        }
        // Guards the loops below, which would pass without comparing anything if nothing were
        // shown.
        EXPECT_GE(shown.size(), 3u);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Touching edges are allowed: one from 0 to 100 and another starting at 100
                // pass, since 100 <= 100.
                const platform::Rect& a = shown[i].second;
                const platform::Rect& b = shown[j].second;
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << shown[i].first << " overlaps " << shown[j].first;
            }
    }
}

TEST_F(RunSceneScreenTest, WinGoesBackToTheMenuThreeSecondsLater) {
    MainView& v = startRun(2);
    v.clickStartGame();
    run(0.5f);
    gm.endGame(true);
    EXPECT_FALSE(v.ballAni()->m_isStart);
    // The two waits bracket the delay: at 2.9 s the run scene must still be there, and at 3.1 s
    // the menu must have taken over.
    run(2.9f);
    EXPECT_EQ(world.activeScene(), "MainView");
    run(0.2f);
    EXPECT_EQ(world.activeScene(), "MainMenuView");
    EXPECT_EQ(user.ChaPass[2], 1);
}

TEST_F(RunSceneScreenTest, TheCompletePanelNamesTheWinAndOffersNextOnlyWhenThereIsANextChallenge) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* level;
        bool next;
    };
    // Returns a function and starts nothing yet; each run begins only when its case calls prepare.
    // The number is captured by value because it is gone once this call returns.
    auto challenge = [this](int tp) { return [this, tp] { gm.initGame(tp); }; };
    // Challenges 49 and 50 sit on both sides of the end of the list, so only 49 has a next one. A
    // pack level shows its own name in place of a number.
    const Case cases[] = {
        {"a challenge before the last", challenge(49), "Challenge 49", true},
        {"the last challenge", challenge(50), "Challenge 50", false},
        {"a level of a pack",
         [this] {
             CustomRun level;
             level.packName = "Spins";
             level.levelName = "First twist";
             level.tokens = GameManager::priaseMissData("10a-20");
             gm.initCustomGame(level);
         },
         "First twist", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The new scene needs these frames to come up; the view is fetched afterwards, since one
        // taken earlier would belong to the previous case.
        frames(2, kFrame);
        MainView& v = view();
        platform::GameObject* panel = v.m_completeView.get();
        ASSERT_NE(panel, nullptr);
        // Checked before the win, so that a panel left open from the start cannot pass for one
        // opened by it.
        EXPECT_FALSE(panel->activeSelf());
        v.clickStartGame();
        run(0.2f);
        gm.endGame(true);
        frames(1, kFrame);
        EXPECT_TRUE(panel->activeSelf());
        const auto* complete = panel->getComponent<CompleteView>();
        ASSERT_NE(complete, nullptr);
        EXPECT_EQ(complete->m_levelTxt.get()->text(), c.level);
        EXPECT_EQ(complete->m_nextBtn.get()->gameObject().activeSelf(), c.next);
    }
}

}  // namespace
}  // namespace gyro::testing
