// The tube stream on the real run scene: the window of ten segments, when the stream adds,
// which segment it reveals, and the speed steps.

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "run/TunnelView.h"

namespace gyro::testing {
namespace {

// Drives the stream by hand: a test starts a run, puts the carrier at a chosen z for one frame,
// then compares the window with a row of positions 20 apart. The first addition comes at z = 45
// and moves the next mark on by 20, so placing the carrier at 45, 65, 85 and so on gives one
// addition per call. The same loop serves the tests of order, visibility, speed and gems, because
// all of these change with the number of additions. The stream works only while a run is in
// progress.
class RunSceneStreamTest : public RunSceneFixture {
protected:
    // Stops the carrier and puts it at z, then runs one frame; the stream reads the position.
    void carrierTo(float z) {
        // With its own movement off, the carrier is still at exactly z when the stream reads it;
        // otherwise the checks at 44.9 and 45 would depend on the speed.
        view().ballAni()->m_isStart = false;
        glm::vec3 p = carrier().transform().localPosition();
        p.z = z;
        carrier().transform().setLocalPosition(p);
        frames(1, kFrame);
    }
    // True only if every trap renderer is set and its object active. A segment without traps also
    // gives false, so callers ask hasTraps first to tell "hidden" from "nothing to show".
    static bool trapsShown(const platform::GameObject& seg) {
        const auto* tv = seg.getComponent<TunnelView>();
        if (!tv || tv->m_TrapMeshRenderer.empty()) return false;
        for (const auto& r : tv->m_TrapMeshRenderer)
            if (!r || !r->gameObject().activeSelf()) return false;
        return true;
    }
    static bool hasTraps(const platform::GameObject& seg) {
        const auto* tv = seg.getComponent<TunnelView>();
        return tv && !tv->m_TrapMeshRenderer.empty();
    }
    // Oldest segment first. The pointers own nothing, and an addition drops the front one, so take
    // a new window after each frame before looking into segments.
    std::vector<platform::GameObject*> window() const {
        std::vector<platform::GameObject*> out;
        for (const auto& t : view().m_tunnels) out.push_back(t.get());
        return out;
    }
};

// Whole multiples of 20 are exact in a float, so the lists can be compared with ==. For example,
// zFrom(-20, 10) runs from -20 to 160.
std::vector<float> zFrom(float first, int n) {
    std::vector<float> z;
    for (int i = 0; i < n; ++i) z.push_back(first + 20.0f * static_cast<float>(i));
    return z;
}

TEST_F(RunSceneStreamTest, InitialFillLaysTenSegmentsWithScriptSegmentsAtOneHundredAndOneHundredForty) {
    MainView& v = startRun(0);
    EXPECT_EQ(windowZ(), zFrom(-20.0f, 10));
    // The place of the next segment: the last one lies at 160, and 160 + 20 = 180.
    EXPECT_EQ(v.m_tunnelStartZ, 180);
    const auto w = window();
    for (int i = 0; i < 10; ++i) {
        const int trapInd = w[static_cast<std::size_t>(i)]->getComponent<TunnelView>()->m_trapInd;
        // Segment i lies at -20 + 20 * i, so 6 and 8 are the ones at 100 and 140. Script segments
        // have a trap index of 10 or more, plain ones have 1.
        if (i == 6 || i == 8)
            EXPECT_GE(trapInd, 10) << "segment " << i << " should come from the level script";
        else
            EXPECT_EQ(trapInd, 1) << "segment " << i << " should be a plain one";
    }
    // Nothing is shown before its turn.
    for (platform::GameObject* s : w) {
        if (hasTraps(*s)) {
            EXPECT_FALSE(trapsShown(*s));
        }
    }
}

TEST_F(RunSceneStreamTest, FirstAdditionAtFortyFiveAddsScriptSegmentDropsOldestRevealsEighty) {
    MainView& v = startRun(0);
    carrierTo(44.9f);
    EXPECT_EQ(windowZ(), zFrom(-20.0f, 10)) << "no addition below z = 45";
    // Kept for its address alone: after the addition it is compared with the window's pointers and
    // never dereferenced.
    platform::GameObject* oldest = window().front();
    // Index 5 is z = -20 + 5 * 20 = 80. Once the front segment is dropped, the same object is at
    // index 4.
    platform::GameObject* at80 = window()[5];
    ASSERT_TRUE(hasTraps(*window()[6])) << "the segment at 100 comes from the script";

    carrierTo(45.0f);
    EXPECT_EQ(windowZ(), zFrom(0.0f, 10));
    EXPECT_EQ(v.m_tunnelStartNewZ, 65);
    EXPECT_FALSE(v.isTrap()) << "the first addition is a script segment";
    EXPECT_GE(window().back()->getComponent<TunnelView>()->m_trapInd, 10);
    EXPECT_EQ(window()[4], at80) << "the segment at z = 80 is the fifth of the window";
    // The carrier stands at 45 and the next mark is 65, so this frame adds nothing.
    frames(1, kFrame);
    // The oldest went out of the window and out of the world.
    for (platform::GameObject* s : window()) EXPECT_NE(s, oldest);
    EXPECT_EQ(view().m_trapRoot.get()->transform().childCount(), 10u);
}

TEST_F(RunSceneStreamTest, WindowStaysTenAndEachAdditionRevealsTheFifthSegment) {
    MainView& v = startRun(0);
    gm.m_isWudi = true;  // the carrier jumps through walls below
    float z = 45.0f;
    for (int n = 1; n <= 60; ++n, z += 20.0f) {
        carrierTo(z);
        // Addition n drops the segment at 20n - 40, which leaves 20n - 20 in front: 0 after the
        // first, 1180 after the sixtieth.
        ASSERT_EQ(windowZ(), zFrom(20.0f * static_cast<float>(n) - 20.0f, 10)) << "after addition " << n;
        EXPECT_EQ(v.isTrap(), n % 2 == 0) << "plain and script segments alternate";
        const auto w = window();
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (!hasTraps(*w[i])) continue;
            // Segments from the fifth on are still hidden; the ones before it were shown when
            // they were fifth (the first five of the initial fill never are, and have none).
            if (i >= 5)
                EXPECT_FALSE(trapsShown(*w[i])) << "addition " << n << ", segment " << i;
            else
                EXPECT_TRUE(trapsShown(*w[i])) << "addition " << n << ", segment " << i;
        }
    }
    // Sixty segments came and sixty went; a dropped one left under the root would show up here.
    EXPECT_EQ(view().m_trapRoot.get()->transform().childCount(), 10u);
}

TEST_F(RunSceneStreamTest, AtMostOneAdditionPerFrame) {
    MainView& v = startRun(0);
    gm.m_isWudi = true;
    carrierTo(105.0f);  // past three marks at once
    EXPECT_EQ(v.m_tunnelStartNewZ, 65);
    // The carrier has not moved. Each frame serves one mark, 45, 65 and then 85, so three frames
    // bring the front of the window from -20 to 40.
    frames(1, kFrame);
    EXPECT_EQ(v.m_tunnelStartNewZ, 85);
    frames(1, kFrame);
    EXPECT_EQ(v.m_tunnelStartNewZ, 105);
    EXPECT_EQ(windowZ(), zFrom(40.0f, 10));
}

TEST_F(RunSceneStreamTest, SpeedStepsAfterTenthTwentyFirstThirtyThirdFortySixthAddition) {
    MainView& v = startRun(0);
    gm.m_isWudi = true;
    // The gaps between steps grow by one: 10, 11, 12, 13, 14. The counter goes back to 0 at each
    // step and its limit rises, from 10 to 15 after five steps. The speed ends at 10 + 5 * 3 = 25.
    const std::vector<int> steps = {10, 21, 33, 46, 60};
    float expected = 10.0f;
    float z = 45.0f;
    for (int n = 1; n <= 60; ++n, z += 20.0f) {
        carrierTo(z);
        if (std::find(steps.begin(), steps.end(), n) != steps.end()) {
            expected += 3.0f;
            EXPECT_EQ(v.skipTrap(), 0) << "addition " << n;
        }
        ASSERT_FLOAT_EQ(v.ballAni()->m_duration, expected) << "after addition " << n;
    }
    EXPECT_EQ(v.skipTrapMax(), 15);
}

TEST_F(RunSceneStreamTest, SpeedStopsAtTwoHundredTwo) {
    MainView& v = startRun(0);
    gm.m_isWudi = true;
    v.ballAni()->m_duration = 199.0f;
    float z = 45.0f;
    for (int n = 1; n <= 21; ++n, z += 20.0f) carrierTo(z);  // two steps: at 10 and 21
    // The step at 10 takes 199 to 202; the one at 21 would make 205 and must leave the speed
    // alone.
    EXPECT_FLOAT_EQ(v.ballAni()->m_duration, 202.0f);
}

TEST_F(RunSceneStreamTest, NoAdditionWhileNoRunIsInProgressAndTheWindowCarriesOverARevive) {
    struct Case {
        const char* name;
        int tp;
        std::function<void()> stop;
    };
    const std::vector<Case> cases = {
        {"before a challenge's first touch", 9, [] {}},
        {"after a death", 0, [this] { gm.endGame(false); }},
        {"after a win", 9,
         [this] {
             view().clickStartGame();
             gm.endGame(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainView& v = startRun(c.tp);
        c.stop();
        ASSERT_FALSE(gm.m_isGameStart);
        const std::vector<float> before = windowZ();
        const float speed = v.ballAni()->m_duration;
        // Thirteen positions from 45 to 285, each at or past the first mark, so only the missing
        // run holds the stream back.
        for (float z = 45.0f; z < 300.0f; z += 20.0f) carrierTo(z);
        EXPECT_EQ(windowZ(), before);
        EXPECT_EQ(v.m_tunnelStartNewZ, 45);
        EXPECT_EQ(v.skipTrap(), 0);
        EXPECT_FLOAT_EQ(v.ballAni()->m_duration, speed);
        if (c.tp == 0) {
            // Revived, the stream picks up where the carrier is, one segment a frame.
            gm.reStartGame();
            // Although 285 is far past many marks, the first frame after the revive serves just
            // the one at 45.
            carrierTo(285.0f);
            EXPECT_EQ(v.m_tunnelStartNewZ, 65);
            EXPECT_EQ(windowZ(), zFrom(0.0f, 10));
        }
    }
}

TEST_F(RunSceneStreamTest, ChallengeNeverAddsAGemAndEndlessDoes) {
    struct Case {
        int tp;
        bool gems;
    };
    for (const Case c : {Case{3, false}, Case{0, true}}) {
        SCOPED_TRACE(c.tp);
        MainView& v = startRun(c.tp);
        if (c.tp != 0) v.clickStartGame();
        gm.m_isWudi = true;
        int gems = 0;
        float z = 45.0f;
        for (int n = 1; n <= 30; ++n, z += 20.0f) {
            // Every draw says "add a gem" (and picks the first entry wherever else a draw is made).
            platform::Random::feed({0.0f, 0.0f, 0.0f, 0.0f});
            carrierTo(z);
            // Cleared after each addition, so that draws left unused do not carry over into the
            // next.
            platform::Random::clearFed();
        }
        world.forEachObject([&](platform::GameObject& o) {
            // The name must match exactly. The endless case guards this: if the object were
            // renamed, its count would fall to zero and fail, while the challenge case would still
            // pass.
            if (o.name() == "Ball_Gem_01(Clone)") ++gems;
        });
        if (c.gems)
            EXPECT_GT(gems, 0);
        else
            EXPECT_EQ(gems, 0);
    }
}

}  // namespace
}  // namespace gyro::testing
