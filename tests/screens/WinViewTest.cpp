// The prize wheel on the real run scene: the sector a draw picks, the turn that brings it
// under the pointer, the prize counted and paid once, the double and the gated way home.

#include <cmath>
#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/WinView.h"
#include "FailViewFixture.h"

namespace {

// Plays a lost run up to the prize wheel and then drives the wheel through its buttons, with the
// draw fed in advance so that the sector is known. A spin picks its prize at the press, turns for
// about five seconds and only then pays and shows the prize panel, where a counter runs up to the
// amount. The double and the way home open about a second after that. The tests step frames of a
// fixed length to look just before and just after these moments, and they read the coins from the
// record as well as from the label.
class WinViewTest : public testing_support::RunPanelsFixture {
protected:
    // A lost endless run that completed the level, and the wheel opened from the fail screen.
    void openWheel() {
        startRun(0);
        // Filling the experience to its maximum before losing is what makes the run count as
        // having completed the level.
        user().LvExp = user().LvExpMax;
        loseRun();
        frames(1);
        child("m_faileView", "m_zhuanPanBg").getComponent<platform::Button>()->press();
        frames(1);
        ASSERT_TRUE(active("m_winView"));
    }
    platform::GameObject& win(const std::string& path) { return child("m_winView", path); }
    void press(const std::string& path) { win(path).getComponent<platform::Button>()->press(); }
    gyro::WinView& view() { return *object("m_winView").getComponent<gyro::WinView>(); }
    std::string counterText() { return win("m_addBg/m_addVal").getComponent<platform::Text>()->text(); }
    // The final angle is compared with several full turns added, so this relies on the angle not
    // being wrapped to 360.
    float wheelZ() { return win("m_zhuanpan").transform().localEulerAngles().z; }

    // The prize label nearest the pointer, which sits straight above the wheel's centre.
    std::string prizeUnderPointer() {
        platform::GameObject& wheel = win("m_zhuanpan");
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre however far the
        // wheel has turned.
        const auto centreOf = [](platform::GameObject& o) {
            const auto c = o.getComponent<platform::RectTransform>()->worldCorners();
            return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
        };
        const glm::vec2 hub = centreOf(wheel);
        std::string best;
        float bestAngle = 1e9f;
        for (int i = 0; i < 8; ++i) {
            platform::GameObject& label = child("m_winView", "m_zhuanpan/Prize" + std::to_string(i));
            const glm::vec2 d = centreOf(label) - hub;
            // With x given first, atan2 measures from the upward direction: a label straight to
            // the right gives about 1.57, a quarter turn. The absolute value treats both sides
            // alike, and the smallest one wins.
            const float off = std::abs(std::atan2(d.x, d.y));  // 0 straight up
            if (off < bestAngle) {
                bestAngle = off;
                best = label.getComponent<platform::Text>()->text();
            }
        }
        return best;
    }

    // Runs frames until the prize panel shows, sampling the counter label each frame.
    std::vector<int> countUntilSettled(float seconds) {
        std::vector<int> seen;
        // 100 frames of 0.01 make a second, so 6.5 seconds run 650 frames.
        for (int i = 0; i < static_cast<int>(seconds * 100.0f); ++i) {
            frames(1, 0.01f);
            if (!win("m_addBg").activeSelf()) continue;
            const int v = std::atoi(counterText().c_str());
            // Keeps a value only when it differs from the last one, so the result lists the steps
            // and not how long each one stood.
            if (seen.empty() || seen.back() != v) seen.push_back(v);
        }
        return seen;
    }
};

struct SpinCase {
    float r;
    int gift;
    int coins;
    // Lets the test framework print a failing case in words instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const SpinCase& c) {
        return os << "r " << c.r << " -> sector " << c.gift << " (" << c.coins << " coins)";
    }
};

class WinViewSpinTest : public WinViewTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(WinViewSpinTest, TheDrawPicksTheSectorAndTheTurnBringsItUnderThePointer) {
    const SpinCase& c = GetParam();
    noHost();
    openWheel();
    const std::int64_t gold = user().Gold;
    const std::int64_t spins = counter(9);
    const float z0 = wheelZ();
    EXPECT_FALSE(win("m_addBg").activeSelf());

    // Fed before the press, because the sector is drawn at the press; m_gift is already checked
    // before any frame has run.
    platform::Random::feed({c.r});
    press("m_zhuanBtn");
    EXPECT_FALSE(win("m_zhuanBtn").activeSelf()) << "the wheel turns once per panel";
    EXPECT_EQ(view().m_gift, c.gift);
    EXPECT_EQ(counter(9), spins + 1);
    // 299 frames of 1/60 come to about 4.98 seconds, just before the wheel stops. The ten frames
    // below carry it past five seconds.
    frames(299, 1.0f / 60.0f);
    EXPECT_EQ(user().Gold, gold) << "nothing is paid while the wheel turns";
    EXPECT_FALSE(win("m_addBg").activeSelf());

    frames(10, 1.0f / 60.0f);
    // 4320 degrees are 12 full turns, and each sector adds 45. Sector 3 ends at 4320 + 135 = 4455
    // degrees from where it began.
    EXPECT_NEAR(wheelZ() - z0, 4320.0f + 45.0f * static_cast<float>(c.gift), 1e-2f);
    // Works from the labels' positions on screen, so it would catch a wheel whose angle is right
    // but whose labels do not match the prizes.
    EXPECT_EQ(prizeUnderPointer(), std::to_string(c.coins));
    EXPECT_EQ(user().Gold, gold + c.coins);
    EXPECT_TRUE(win("m_addBg").activeSelf());
    EXPECT_TRUE(playing("rewarded"));
    frames(70, 1.0f / 60.0f);
    EXPECT_EQ(counterText(), std::to_string(c.coins));
    EXPECT_EQ(user().Gold, gold + c.coins) << "the prize is paid once";
    EXPECT_EQ(counter(9), spins + 1);
}

// The draw is split into eight equal sectors: 0.124 * 8 = 0.992 gives sector 0, 0.125 * 8 = 1
// gives sector 1 and 0.99 * 8 = 7.92 gives sector 7. Sectors 1 and 5 both pay 100, so the coins
// alone do not tell which one was picked.
INSTANTIATE_TEST_SUITE_P(Cases, WinViewSpinTest,
                         testing::Values(SpinCase{0.0f, 0, 500}, SpinCase{0.124f, 0, 500}, SpinCase{0.125f, 1, 100},
                                         SpinCase{0.3f, 2, 10}, SpinCase{0.4f, 3, 200}, SpinCase{0.5f, 4, 300},
                                         SpinCase{0.7f, 5, 100}, SpinCase{0.8f, 6, 75}, SpinCase{0.99f, 7, 50}));

TEST_F(WinViewTest, TheCounterStepsUpToThePrize) {
    struct Case {
        float r;
        std::vector<int> shown;
    };
    // The expected steps fit a twenty-fifth of the prize in whole numbers: 75 / 25 = 3 gives 3, 6
    // and so on up to 75. For a prize of 10 the step is 0, so the label stays at 0 and then jumps
    // to 10.
    std::vector<int> by3;
    for (int v = 3; v <= 75; v += 3) by3.push_back(v);
    for (const Case& c : {Case{0.3f, {0, 10}}, Case{0.8f, by3}}) {
        SCOPED_TRACE(c.r);
        noHost();
        openWheel();
        platform::Random::feed({c.r});
        press("m_zhuanBtn");
        EXPECT_EQ(countUntilSettled(6.5f), c.shown);
    }
}

TEST_F(WinViewTest, DoubleAndHomeWaitASecondThenTheDoubleIsPaidOnceWhateverTheAdvert) {
    openWheel();  // the host never answers the advert
    const std::int64_t gold = user().Gold;
    platform::Random::feed({0.5f});  // 300 coins
    press("m_zhuanBtn");
    frames(301, 1.0f / 60.0f);
    ASSERT_TRUE(win("m_addBg").activeSelf());
    ASSERT_EQ(user().Gold, gold + 300);

    frames(30, 1.0f / 60.0f);  // half a second after the prize
    // Both buttons are pressed too early on purpose: nothing may be paid, no advert asked for and
    // no scene changed.
    press("m_dblBtn");
    press("clickHome");
    EXPECT_TRUE(win("m_dblBtn").activeSelf());
    EXPECT_EQ(user().Gold, gold + 300);
    EXPECT_FALSE(switchedToMenu());
    EXPECT_TRUE(adverts.empty());

    // With the 30 frames before, this makes 61 frames of 1/60, just over a second since the prize.
    frames(31, 1.0f / 60.0f);
    press("m_dblBtn");
    EXPECT_EQ(adverts, std::vector<std::string>{"5"});
    EXPECT_FALSE(win("m_dblBtn").activeSelf());
    EXPECT_EQ(user().Gold, gold + 600) << "the second half is paid at once";
    // Called on the view itself, because the button is hidden by now and a double payment has to
    // be stopped by the method.
    view().clickDblGet();  // a second press, had the button stayed
    EXPECT_EQ(user().Gold, gold + 600);

    // The counter runs from nothing up to twice the prize, never past it.
    std::vector<int> seen;
    for (int i = 0; i < 120; ++i) {
        frames(1, 0.01f);
        seen.push_back(std::atoi(counterText().c_str()));
    }
    // The first frame already shows one step of the doubled amount: 600 / 25 = 24.
    EXPECT_EQ(seen.front(), 24);
    EXPECT_EQ(seen.back(), 600);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);

    press("clickHome");
    EXPECT_TRUE(switchedToMenu());
    // The switch is asked for at the press, and the new scene is checked as the active one after
    // this frame.
    frames(1);
    EXPECT_EQ(world.activeScene(), gyro::kMainMenuScene);
    EXPECT_EQ(user().Gold, gold + 600);
}

TEST_F(WinViewTest, HomeBeforeTheSpinDoesNothing) {
    openWheel();
    press("clickHome");
    press("m_dblBtn");
    // The wait counts from the prize, so time alone must not open the buttons. The frames also
    // give a late scene change the chance to show.
    frames(120);
    EXPECT_EQ(world.activeScene(), gyro::kRunScene);
    EXPECT_TRUE(active("m_winView"));
    EXPECT_TRUE(adverts.empty());
}

}  // namespace
