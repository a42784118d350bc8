// The ball and tube skin to play with, with the random choice.

#include <gtest/gtest.h>

#include "progress/UserInfo.h"
#include "support/TestWorld.h"

namespace {

using gyro::UserInfo;

class UserInfoDraw : public testing_support::TestWorld {};

// The draw is scaled by the number of owned balls, and its whole part is an index into them in
// ascending order. With balls 1, 4 and 9 owned, 0.5 gives 1.5, so index 1 and ball 4; 0.999 gives
// 2.997, so index 2 and ball 9.
TEST_F(UserInfoDraw, BallIndFollowsTheSelectionOrTheKeptDraw) {
    struct Case {
        const char* name;
        std::int32_t rBallInd;
        std::int32_t randBefore;
        std::vector<int> owned;  // list-A balls owned besides ball 1
        float draw;
        std::int32_t expected;
        std::int32_t randAfter;
    };
    const std::vector<Case> cases = {
        {"selected ball, no draw", 3, 0, {2, 3}, 0.9f, 3, 0},
        {"random, only ball 1 owned", 0, 0, {}, 0.99f, 1, 1},
        {"random, first of three", 0, 0, {4, 9}, 0.0f, 1, 1},
        {"random, middle of three", 0, 0, {4, 9}, 0.5f, 4, 4},
        {"random, last of three", 0, 0, {4, 9}, 0.999f, 9, 9},
        {"random, ball 51 reachable", 0, 0, {51}, 0.75f, 51, 51},
        {"earlier draw kept after more unlocks", 0, 7, {2, 3, 4, 5, 6, 7, 8}, 0.0f, 7, 7},
        {"selection wins over a kept draw", 5, 9, {5, 9}, 0.0f, 5, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Random::clearFed();
        UserInfo u;
        u.RBallInd = c.rBallInd;
        u.m_RandBallInd = c.randBefore;
        // Ball 1 needs no entry because a new record already owns it, as the case with an empty
        // list shows.
        for (int n : c.owned) u.BallABuyTp[static_cast<std::size_t>(n)] = 1;
        platform::Random::feed({c.draw});
        EXPECT_EQ(u.BallInd(), c.expected);
        EXPECT_EQ(u.m_RandBallInd, c.randAfter);
        EXPECT_EQ(u.RBallInd, c.rBallInd);
        EXPECT_EQ(u.BallInd(), c.expected);  // a second read never draws again
    }
}

TEST_F(UserInfoDraw, DrawConsidersListABallsOnlyAndRedrawsAfterAReset) {
    platform::Random::clearFed();
    UserInfo u;
    u.BallTp = 2;
    u.RBallInd = 0;
    for (auto& b : u.BallBBuyTp) b = 1;  // list B owned entirely: not part of the draw
    // A draw of 0.999 lands on the last candidate, so a scan that ran on to index 52 would return
    // 52 here instead of 1.
    u.BallABuyTp[52] = 1;                // belongs to no ball
    platform::Random::feed({0.999f});
    EXPECT_EQ(u.BallInd(), 1);
    u.BallABuyTp[30] = 1;
    EXPECT_EQ(u.BallInd(), 1);  // kept until the menu resets it
    u.m_RandBallInd = 0;
    platform::Random::feed({0.999f});
    // Balls 1 and 30 are now the candidates: 0.999 times 2 is 1.998, so index 1, ball 30.
    EXPECT_EQ(u.BallInd(), 30);
}

TEST_F(UserInfoDraw, TunnelIndDrawsAmongOwnedSkins) {
    struct Case {
        std::int32_t rTunnelInd;
        std::vector<int> owned;
        float draw;
        std::int32_t expected;
    };
    // The same rule as for balls, with skin 1 owned from the start. In the last case skins 1, 2, 3
    // and 5 are owned: 0.74 times 4 is 2.96, so index 2, skin 3.
    const std::vector<Case> cases = {
        {4, {}, 0.5f, 4}, {0, {}, 0.7f, 1}, {0, {20}, 0.4f, 1}, {0, {20}, 0.6f, 20}, {0, {2, 3, 5}, 0.74f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " expect " << c.expected);
        platform::Random::clearFed();
        UserInfo u;
        u.RTunnelInd = c.rTunnelInd;
        for (int n : c.owned) u.BallCBuyTp[static_cast<std::size_t>(n)] = 1;
        platform::Random::feed({c.draw});
        EXPECT_EQ(u.TunnelInd(), c.expected);
        EXPECT_EQ(u.m_RandTunnlInd, c.rTunnelInd == 0 ? c.expected : 0);
        EXPECT_EQ(u.TunnelInd(), c.expected);
    }
    UserInfo u;
    u.m_RandTunnlInd = 6;
    // Passing a number sets the selection and leaves the stored draw alone, so choosing 0 brings
    // back skin 6 and choosing 2 hides it without erasing it.
    u.TunnelInd(0);
    EXPECT_EQ(u.TunnelInd(), 6);
    u.TunnelInd(2);
    EXPECT_EQ(u.TunnelInd(), 2);
    EXPECT_EQ(u.m_RandTunnlInd, 6);
}

TEST_F(UserInfoDraw, RecordWithNothingOwnedPlaysBallOneWithoutStoringADraw) {
    UserInfo u;
    u.RBallInd = 0;
    // A new record owns ball 1 and skin 1, so both tables must be emptied to reach the fallback.
    std::fill(u.BallABuyTp.begin(), u.BallABuyTp.end(), 0);
    u.RTunnelInd = 0;
    std::fill(u.BallCBuyTp.begin(), u.BallCBuyTp.end(), 0);
    EXPECT_EQ(u.BallInd(), 1);
    // Zero means that nothing has been drawn, so a later read can still draw once a ball is owned.
    EXPECT_EQ(u.m_RandBallInd, 0);
    EXPECT_EQ(u.TunnelInd(), 1);
    EXPECT_EQ(u.m_RandTunnlInd, 0);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "No owned ball"));
}

}  // namespace
