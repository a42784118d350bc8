// The fail screen on the real run scene: what it shows for a lost run, the level-up it
// settles, and its three ways on (revive, home, wheel).

#include <algorithm>
#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "progress/UserInfo.h"
#include "screens/FailView.h"
#include "FailViewFixture.h"

namespace {

class FailViewTest : public testing_support::RunPanelsFixture {
protected:
    // Paths leave out the SafeArea level, which child() puts in: Bg/m_scoreTxt is looked up as
    // SafeArea/Bg/m_scoreTxt under the panel, and a wrong path throws.
    platform::GameObject& fail(const std::string& path) { return child("m_faileView", path); }
    std::string failText(const std::string& path) { return fail(path).getComponent<platform::Text>()->text(); }
    void press(const std::string& path) { fail(path).getComponent<platform::Button>()->press(); }
    float bar() { return fail("Bg/Level/m_lvSlider").getComponent<platform::Slider>()->value(); }
    gyro::FailView& view() { return *object("m_faileView").getComponent<gyro::FailView>(); }
};

// One lost run: the record before it, the points it earned, and what the record and the bar must
// hold after it. The new experience is the old plus the points, cut at the old maximum: 95 + 40 of
// 100 leaves 100, not 135, and it is not reset when the level rises.
struct LevelCase {
    int lv, exp, expMax, points;
    bool levelUp;
    int newLv, newExp, newExpMax;
    float bar;
    friend std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
        return os << "level " << c.lv << " at " << c.exp << "/" << c.expMax << " + " << c.points << " points";
    }
};

constexpr int kMaxLv = gyro::UserInfo::kMaxLv;

class FailViewLevelTest : public FailViewTest, public testing::WithParamInterface<LevelCase> {};

// The record is set after startRun and before the loss, so the screen settles exactly the numbers
// of the case. For level 2 at 115/120 with 30 points, the sum 145 is cut to 120, the record moves
// to level 3 with a maximum of 130, and the label still reads 2.
TEST_P(FailViewLevelTest, ShowsTheRunAndSettlesALevelUpWhileTheLabelsKeepTheOldLevel) {
    const LevelCase& c = GetParam();
    startRun(0);
    user().Lv = c.lv;
    user().LvExp = c.exp;
    user().LvExpMax = c.expMax;
    user().BestScore = 7;
    loseRun(c.points);
    frames(1);

    ASSERT_TRUE(active("m_faileView"));
    EXPECT_EQ(failText("Bg/m_scoreTxt"), std::to_string(c.points));
    // The old best of 7 lies between the cases' points: a run of 5 leaves it at 7, a run of 40
    // raises it to 40.
    EXPECT_EQ(failText("Bg/m_scoreMaxTxt"), "Best: " + std::to_string(std::max(7, c.points)));
    EXPECT_EQ(failText("Bg/Level/m_lvTxt"), std::to_string(c.lv));
    EXPECT_NEAR(bar(), c.bar, 1e-5f);
    EXPECT_EQ(fail("m_zhuanPanBg").activeSelf(), c.levelUp);
    EXPECT_EQ(fail("Bg/m_lvEf").activeSelf(), c.levelUp);
    EXPECT_EQ(playing("LevelComplete"), c.levelUp);
    EXPECT_EQ(user().Lv, c.newLv);
    EXPECT_EQ(user().LvExp, c.newExp);
    EXPECT_EQ(user().LvExpMax, c.newExpMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailViewLevelTest,
                         testing::Values(LevelCase{1, 95, 100, 5, true, 2, 100, 120, 1.0f},    // exactly full
                                         LevelCase{1, 95, 100, 40, true, 2, 100, 120, 1.0f},   // capped at the bar
                                         LevelCase{2, 115, 120, 30, true, 3, 120, 130, 1.0f},  // next needs 10 more
                                         LevelCase{1, 50, 100, 10, false, 1, 60, 100, 0.6f},   // not full
                                         LevelCase{2, 100, 120, 0, false, 2, 100, 120, 100.0f / 120.0f},
                                         // the last level keeps its full bar; the one before reaches it
                                         LevelCase{kMaxLv - 1, 5, 10, 5, true, kMaxLv, 10, INT32_MAX - 7, 1.0f},
                                         LevelCase{kMaxLv, 5, 10, 5, false, kMaxLv, 10, 10, 1.0f},
                                         LevelCase{INT32_MAX, 5, 10, 5, false, INT32_MAX, 10, 10, 1.0f}));

TEST_F(FailViewTest, AMissingBallPictureKeepsThePictureShown) {
    startRun(0);
    auto* img = fail("Bg/m_ballSp").getComponent<platform::Image>();
    const auto before = img->sprite();
    ASSERT_NE(before, nullptr);
    user().RBallInd = 99;  // a record naming a ball the game does not have
    loseRun();
    frames(1);
    EXPECT_EQ(img->sprite(), before);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "Texture/Ui/shop/Ball99"));
}

struct HomeCase {
    int tp;
    int coins;
    std::int64_t goldGain;
    bool reported;  // counter 4 (most coins of an endless run) reaches the run's coins
    friend std::ostream& operator<<(std::ostream& os, const HomeCase& c) {
        return os << "run type " << c.tp << " with " << c.coins << " coins";
    }
};

class FailViewHomeTest : public FailViewTest, public testing::WithParamInterface<HomeCase> {};

// Home is pressed twice before a frame runs, so a payment made per press would show as 24 more
// gold for 12 coins. Gold and counter 4 are read once the screen is up, which leaves only the
// effect of the presses in the difference.
TEST_P(FailViewHomeTest, HomePaysTheCoinsOfAnEndlessRunOnlyAndOnlyOnce) {
    const HomeCase& c = GetParam();
    // An advert asked for on leaving then completes at once, so the random draw cannot hold up the
    // switch to the menu.
    noHost();
    startRun(c.tp);
    frames(1);
    loseRun(3, c.coins);
    frames(1);
    const std::int64_t gold = user().Gold;
    const std::int64_t reported = counter(4);
    EXPECT_EQ(fail("m_saveBtn").activeSelf(), c.tp == 0) << "a challenge offers no second chance";

    press("clickHome");
    press("clickHome");  // before the switch lands
    EXPECT_EQ(user().Gold, gold + c.goldGain);
    // The counter holds a maximum, so a lower bound is enough for an endless run; for a challenge
    // it must not move at all.
    if (c.reported)
        EXPECT_GE(counter(4), c.coins);
    else
        EXPECT_EQ(counter(4), reported);
    EXPECT_TRUE(switchedToMenu());
    frames(1);
    EXPECT_EQ(world.activeScene(), gyro::kMainMenuScene);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailViewHomeTest,
                         testing::Values(HomeCase{0, 12, 12, true},    // endless run: coins paid and reported
                                         HomeCase{0, 0, 0, true},      // nothing collected: nothing changes
                                         HomeCase{3, 12, 0, false}));  // challenge: coins are not credited

// The fed draw decides: 0.3333 still asks and 0.34 does not, which puts the limit close to one
// third. Each round goes from the menu back into a new run, and the requests are cleared before
// the press so that only Home's own is compared.
TEST_F(FailViewTest, HomeAsksForTheLeavingAdvertOneTimeInThree) {
    struct Case {
        float r;
        bool advert;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.3333f, true}, Case{0.34f, false}, Case{0.99f, false}}) {
        SCOPED_TRACE(c.r);
        startRun(0);
        loseRun();
        frames(1);
        adverts.clear();
        platform::Random::feed({c.r});
        press("clickHome");
        EXPECT_EQ(adverts, c.advert ? std::vector<std::string>{"6"} : std::vector<std::string>{});
        answerAdvert(false);  // a failed leaving advert changes nothing
        frames(1);
        ASSERT_EQ(world.activeScene(), gyro::kMainMenuScene);
    }
}

// Both answers must give the same revival, so a player whose advert fails is not left on the fail
// screen.
TEST_F(FailViewTest, ReviveIsOfferedOnceWhateverTheAdvertAnswers) {
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "advert completed" : "advert failed");
        startRun(0);
        loseRun(2, 5);
        frames(1);
        press("m_saveBtn");
        EXPECT_EQ(adverts.back(), "2");
        EXPECT_TRUE(active("m_faileView")) << "the run waits for the advert's answer";
        answerAdvert(completed);
        EXPECT_FALSE(active("m_faileView"));
        EXPECT_TRUE(gm().m_isGameStart);
        EXPECT_TRUE(gm().m_isGameReStart);
        EXPECT_TRUE(gm().m_isWudi);
        frames(130);  // 2 s of invulnerability
        EXPECT_FALSE(gm().m_isWudi);

        const std::int64_t gold = user().Gold;
        loseRun(1, 3);
        frames(1);
        ASSERT_TRUE(active("m_faileView"));
        EXPECT_FALSE(fail("m_saveBtn").activeSelf()) << "the second chance does not come back";
        // The button is hidden by now, so the step below calls the view's method directly; this
        // flag is what still tells that the chance was used.
        EXPECT_TRUE(view().m_isClickRestart);
        // The taken second chance leads home and pays nothing.
        view().clickSave();
        EXPECT_EQ(user().Gold, gold);
        EXPECT_TRUE(switchedToMenu());
        frames(1);
    }
}

TEST_F(FailViewTest, TheWheelButtonOpensTheWheelAndPaysNoRunCoins) {
    startRun(0);
    // 99 plus the run's 1 point fills the level bar, and only a level-up brings the wheel button
    // that the test has to press.
    user().LvExp = 99;
    loseRun(1, 9);
    frames(1);
    ASSERT_TRUE(fail("m_zhuanPanBg").activeSelf());
    // Read after the loss and before the press: if the wheel button credited the run as Home does,
    // the 9 coins would show up here.
    const std::int64_t gold = user().Gold;
    const std::int64_t reported = counter(4);
    press("m_zhuanPanBg");
    EXPECT_FALSE(active("m_faileView"));
    EXPECT_TRUE(active("m_winView"));
    EXPECT_EQ(user().Gold, gold);
    EXPECT_EQ(counter(4), reported);
}

}  // namespace
