// The ball's contacts on the real run scene: obstacles and invulnerability, a second obstacle
// in the same step, the finish, the revive and its blink, and the coin display.

#include <string>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "frame/EventsMgr.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Vibration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/BallView.h"
#include "run/CoinFlight.h"
#include "platform/ui/RectTransform.h"

namespace gyro::testing {
namespace {

// The runs-played counter in UserInfo::AchieveInfos.
constexpr std::size_t kRunsPlayed = 11;

// Each test puts tagged walls on the ball, steps frames and then reads the run state, the run
// screen and the user's counters. Vibration counts are the one thing read here that does not
// belong to the fixture's own objects.
class RunSceneContactTest : public RunSceneFixture {
protected:
    // An endless run whose ball stands still, so walls put at the ball stay on it.
    MainView& standingRun() {
        MainView& v = startRun(0);
        // The run screen and its ball animation only exist once startRun has loaded the scene, so
        // the duration can't be set any earlier.
        v.ballAni()->m_duration = 0.0f;
        return v;
    }
    // Checked through the whole parent chain, so a panel that is active itself but sits under a
    // hidden parent counts as not shown.
    bool failShown() const { return view().m_faileView.get()->activeInHierarchy(); }
    // Burst effects are found by name prefix: rfind with position 0 can only match at the very
    // start. Objects already marked for destruction are skipped, so an effect stops counting as
    // soon as it is released and not a frame later.
    int burstEffects() const {
        int n = 0;
        world.forEachObject([&](platform::GameObject& o) {
            if (o.name().rfind("Impact_Ball_", 0) == 0 && !o.destroyPending()) ++n;
        });
        return n;
    }
};

TEST_F(RunSceneContactTest, InvulnerableBallSurvivesAnObstacleAndDiesWhenInvulnerabilityEndsInsideIt) {
    MainView& v = standingRun();
    // Invulnerability must start before the wall exists, since a single frame of contact with a
    // Trap wall otherwise ends the run.
    v.wudi(2.0f);
    platform::GameObject& wall = wallAtBall("Trap");
    // 1.9 s is 95 frames of 0.02 s, just short of the 2 s granted. The 10 frames run further down
    // bring the total to 2.1 s, just past it.
    run(1.9f);
    EXPECT_TRUE(gm.m_isGameStart) << "harmless while invulnerable";
    EXPECT_TRUE(gm.m_isWudi);
    // The harmless contact must not spend the wall: this same collider has to end the run once the
    // invulnerability is over.
    EXPECT_TRUE(wall.getComponent<platform::MeshCollider>()->enabled());
    run(0.2f);
    EXPECT_FALSE(gm.m_isWudi);
    EXPECT_FALSE(gm.m_isGameStart) << "still inside the obstacle when invulnerability ends";
    EXPECT_FALSE(wall.getComponent<platform::MeshCollider>()->enabled());
    EXPECT_TRUE(failShown());
    EXPECT_FALSE(v.m_ballObj.get()->activeSelf());
    EXPECT_FALSE(v.m_ballRunEf.get()->activeSelf());
    EXPECT_EQ(burstEffects(), 1);
}

TEST_F(RunSceneContactTest, SecondObstacleInTheSameStepChangesNoCounter) {
    standingRun();
    user.YaoState = true;
    // With the best score at zero, the 3 points added next are a new record, so the value after
    // the hit shows that the run's result was stored.
    user.BestScore = 0;
    gm.addPoin(3);
    // Both counters are read before the hit and compared as differences, so the checks don't
    // depend on where they started. The vibration count is static and may already hold buzzes from
    // earlier tests in the process.
    const auto runs = user.AchieveInfos[kRunsPlayed];
    const auto buzz = platform::Vibration::count();
    platform::GameObject& first = wallAtBall("Trap");
    platform::GameObject& second = wallAtBall("Trap");
    // One frame is one fixed step, so both walls are met within the same step and the second
    // contact arrives for a run that the first may already have ended.
    frames(1, kFrame);
    EXPECT_FALSE(gm.m_isGameStart);
    EXPECT_GE(platform::Vibration::count() - buzz, 1u);
    EXPECT_EQ(user.AchieveInfos[kRunsPlayed] - runs, 1) << "one run ended, once";
    EXPECT_EQ(user.BestScore, 3);
    EXPECT_EQ(user.LvExp, 3) << "experience paid once";
    // The walls the ball met are spent.
    const int spent =
        !first.getComponent<platform::MeshCollider>()->enabled() + !second.getComponent<platform::MeshCollider>()->enabled();
    // Each negated flag adds 0 or 1. The sum is 1 if only the first contact was handled and 2 if
    // both were, and either is accepted: what must not double are the counters and the burst.
    EXPECT_GE(spent, 1);
    EXPECT_EQ(burstEffects(), 1);
    // Both walls stay where the ball was; nothing more happens while the fail panel shows.
    run(1.0f);
    EXPECT_EQ(user.AchieveInfos[kRunsPlayed] - runs, 1);
    EXPECT_EQ(user.LvExp, 3);
    EXPECT_EQ(burstEffects(), 1);
}

TEST_F(RunSceneContactTest, FinishShowsFullProgressWithFewerPointsThanTokens) {
    MainView& v = startRun(7);
    v.clickStartGame();
    // The ball is stopped only after the level run has been started, so that the finish wall stays
    // on it.
    v.ballAni()->m_duration = 0.0f;
    gm.addPoin(1);
    // One point against more than three mission entries leaves the level clearly unfinished, so a
    // later "100%" can only come from touching the finish.
    ASSERT_GT(gm.m_missionDatas.size(), 3u);
    EXPECT_NE(v.m_sliVal.get()->text(), "100%");
    wallAtBall("End", true);
    frames(1, kFrame);
    EXPECT_FALSE(gm.m_isGameStart);
    EXPECT_EQ(v.m_sliVal.get()->text(), "100%");
    EXPECT_EQ(gm.m_gamePoints, 1) << "the finish adds no point";
    // The label is expected to be full after a single frame, while the slider's value is read only
    // after ten more.
    run(0.2f);
    EXPECT_FLOAT_EQ(v.m_misSlider.get()->value(), 1.0f);
    EXPECT_EQ(user.ChaPass[7], 1);
    EXPECT_FALSE(failShown());
}

TEST_F(RunSceneContactTest, GapAndGemCountOnceEach) {
    MainView& v = standingRun();
    platform::GameObject& gap = wallAtBall("Point", true);
    platform::GameObject& gem = wallAtBall("Score", true);
    // 25 frames inside both triggers: anything counted once per step would show up here as far
    // more than 1. The gap guards against this by switching off its collider, the gem by becoming
    // inactive.
    run(0.5f);
    EXPECT_EQ(gm.m_gamePoints, 1);
    EXPECT_EQ(gm.m_gameScore, 1);
    EXPECT_FALSE(gap.getComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(gem.activeSelf());
    EXPECT_EQ(v.m_scoreTxt.get()->text(), "1");
    EXPECT_EQ(v.m_coinTxt.get()->text(), "1");
    EXPECT_TRUE(gm.m_isGameStart);
}

TEST_F(RunSceneContactTest, UnknownTagIsLoggedAndIgnored) {
    standingRun();
    wallAtBall("Decoration", true);
    // One frame is enough to prove the wall harmless, as the same single frame ends the run when
    // the tag is Trap.
    frames(1, kFrame);
    EXPECT_TRUE(gm.m_isGameStart);
    EXPECT_TRUE(logged(platform::log::Level::Error, "Decoration"));
}

TEST_F(RunSceneContactTest, ReviveBlinksElevenTimesOverTwoPointTwoSecondsAndClearsTheBurst) {
    MainView& v = standingRun();
    platform::GameObject& wall = wallAtBall("Trap");
    frames(1, kFrame);
    ASSERT_FALSE(gm.m_isGameStart);
    ASSERT_EQ(burstEffects(), 1);
    // The wall is removed before the revive, and the frame after it lets the deferred destruction
    // finish, so no contact with it can disturb the samples.
    platform::destroy(&wall);
    frames(1, kFrame);

    gm.reStartGame();
    // No frame runs between the revive and these checks, so its effects must be in place when
    // reStartGame returns.
    EXPECT_TRUE(gm.m_isWudi);
    EXPECT_FALSE(failShown());
    EXPECT_TRUE(v.m_ballRunEf.get()->activeSelf());
    EXPECT_FALSE(v.m_ballBreakObj);

    // Sample the ball model every 10 ms for 3 s: its hides, its last change, the end of
    // invulnerability.
    platform::GameObject* ball = v.m_ballObj.get();
    ASSERT_NE(ball, nullptr);
    int hides = 0;
    bool was = ball->activeSelf();
    double lastChange = 0.0, wudiEnd = -1.0;
    const double t0 = platform::Time::time();
    // Eleven hides in 2.2 s make a cycle of 0.2 s, or about 20 samples of 10 ms, so no hide can
    // slip between two samples. The 3 s sampled also leave time to notice a blink that fails to
    // stop.
    for (int i = 0; i < 300; ++i) {
        frames(1, 0.01f);
        const double t = platform::Time::time() - t0;
        const bool now = ball->activeSelf();
        // Only the change from shown to hidden counts as a hide. lastChange is overwritten at
        // every change and so ends as the last one, while wudiEnd keeps its first value because -1
        // marks it as unset.
        if (was && !now) ++hides;
        if (now != was) lastChange = t;
        if (!gm.m_isWudi && wudiEnd < 0.0) wudiEnd = t;
        was = now;
    }
    EXPECT_EQ(burstEffects(), 0);
    EXPECT_EQ(hides, 11);
    EXPECT_TRUE(ball->activeSelf()) << "the blink ends with the ball shown";
    EXPECT_NEAR(lastChange, 2.1, 0.03) << "the last show, 0.1 s before the blink's 2.2 s end";
    // Invulnerability ends before the blink does, at 2.0 s against 2.2 s. The tolerance of 0.03 s
    // is three samples.
    EXPECT_NEAR(wudiEnd, 2.0, 0.03);
    EXPECT_TRUE(gm.m_isGameStart);
}

TEST_F(RunSceneContactTest, CoinDisplayRefreshesOnCoinEventAndLetsGoWhenDestroyed) {
    startRun(0);
    user.Gold = 250;
    platform::GameObject* label = world.createObject("CoinLabel");
    auto* text = label->addComponent<platform::Text>();
    auto* coin = label->addComponent<CoinView>();
    coin->m_Txt = text;
    frames(1, kFrame);
    EXPECT_EQ(text->text(), "250");
    ASSERT_TRUE(gm.addCoin(100));
    // The label must follow within the addCoin call, as no frame has run since: 250 + 100 = 350.
    EXPECT_EQ(text->text(), "350");
    // Gold is written directly, without addCoin, so it is the event alone that has to bring the
    // label up to date.
    user.Gold = 7;
    Engine::EventsMgr::Instance().TriggerEvent("Coin_Reflush");
    EXPECT_EQ(text->text(), "7");
    platform::destroy(label);
    // Destruction is deferred, so a frame has to pass before the label is really gone and the next
    // coin can test for a leftover listener.
    frames(1, kFrame);
    EXPECT_TRUE(gm.addCoin(1));  // no listener left behind on a freed label
}

TEST_F(RunSceneContactTest, APickedUpGemFliesToTheCoinCounterAndVanishesThereAndTheNextGemReusesItsPicture) {
    standingRun();
    platform::World& w = world;
    platform::GameObject* flights = w.find("m_coinFlight");
    ASSERT_NE(flights, nullptr);
    auto* flight = flights->getComponent<gyro::CoinFlight>();
    // Collects the active children of the flight object. Waiting pictures are inactive children,
    // so this gives just the ones on screen.
    auto shown = [&] {
        std::vector<platform::GameObject*> out;
        for (platform::Transform* c : flights->transform().children())
            if (c->gameObject().activeSelf()) out.push_back(&c->gameObject());
        return out;
    };
    // The number of pictures is noted before the first gem, to prove later that the second one
    // reuses a picture instead of adding a child.
    const std::size_t pictures = flights->transform().children().size();
    EXPECT_TRUE(shown().empty()) << "the pictures wait hidden";
    wallAtBall("Score", true);
    frames(2, kFrame);
    ASSERT_EQ(flight->flying(), 1u) << "the gem's picture left at the pickup";
    EXPECT_EQ(gm.m_gameScore, 1) << "counted at once, as before";
    ASSERT_EQ(shown().size(), 1u);
    const platform::GameObject* gem = shown().front();
    const glm::vec2 target = flight->m_target.get()->screenRect()->center();
    auto distance = [&] { return glm::distance(gem->getComponent<platform::RectTransform>()->screenRect()->center(), target); };
    const float start = distance();
    run(gyro::CoinFlight::kFlightSeconds * 0.5f);
    EXPECT_LT(distance(), start) << "on its way";
    // The extra 0.05 s makes sure of the arrival, yet must stay shorter than the bounce, or the
    // icon would be back at scale 1 before it is checked below.
    run(gyro::CoinFlight::kFlightSeconds * 0.5f + 0.05f);
    EXPECT_EQ(flight->flying(), 0u);
    EXPECT_TRUE(shown().empty()) << "the picture is hidden at the counter";
    platform::Transform& icon = flight->m_target.get()->transform();
    EXPECT_GT(icon.localScale().x, 1.0f) << "the counter's icon bounces";
    run(gyro::CoinFlight::kBounceSeconds + 0.05f);
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f) << "and settles";

    wallAtBall("Score", true);
    frames(2, kFrame);
    ASSERT_EQ(flight->flying(), 1u);
    EXPECT_EQ(flights->transform().children().size(), pictures) << "no picture made for the second gem";
    ASSERT_EQ(shown().size(), 1u);
    // Two frames into the flight the picture may already have changed size a little, so the bound
    // is 0.9 and not exactly 1.
    EXPECT_GT(shown().front()->transform().localScale().x, 0.9f) << "at its full size again, not the size it arrived at";
    EXPECT_EQ(gm.m_gameScore, 2);
}

}  // namespace
}  // namespace gyro::testing
