// The end of a run: best score, experience, passed challenges and the achievement counters,
// plus the coin rules.
#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/CommonEvent.h"
#include "frame/EventsMgr.h"
#include "platform/log/Log.h"
#include "progress/AchieveManager.h"
#include "progress/SaveDataManager.h"
#include "run/RunFixture.h"
#include "services/AudioManager.h"
#include "services/AudioObject.h"

namespace gyro::testing {
namespace {

// Counter kinds of the player record.
enum Kind : std::size_t {
    // The values are positions in AchieveInfos, so they must match the record's own numbering; the
    // gaps are kinds that these tests do not look at.
    kBestPoints = 1,
    kChallengesPassed = 2,
    kBestBeaten = 5,
    kLastPoints = 6,
    kPointsAfterSave = 7,
    kCoinsSpent = 8,
    kBestPointsNoCoin = 10,
    kRunsEnded = 11,
    kRunsEnded2 = 12
};

// Plays runs through the public calls of the manager and reads the counters straight from the
// record, without a run screen unless a test registers one.
class RunState : public RunFixture {
protected:
    // One endless run: `points` gaps and `coins` gems, then death by an obstacle.
    void playEndless(int points, int coins) {
        // The order matters: initGame clears points and gems, and startGame sets the running flag
        // without which endGame settles nothing.
        gm.initGame(0);
        gm.startGame(0);
        for (int i = 0; i < points; ++i) gm.addPoin(1);
        for (int i = 0; i < coins; ++i) gm.addScore(1);
        gm.endGame(false);
    }
    std::int64_t counter(Kind k) const { return user.AchieveInfos[k]; }
};

// The first group of numbers is the record before the run, then comes what the run collects, then
// the record expected after it.
struct EndlessCase {
    const char* name;
    int bestBefore, expBefore, expMax;
    int points, coins;
    int bestAfter, expAfter;
    std::int64_t beaten, noCoinBest;
};

class EndlessSettlement : public RunState, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessSettlement, SettlesBestExperienceAndCounters) {
    const EndlessCase c = GetParam();
    user.BestScore = c.bestBefore;
    user.LvExp = c.expBefore;
    user.LvExpMax = c.expMax;
    playEndless(c.points, c.coins);
    EXPECT_FALSE(gm.m_isGameStart);
    EXPECT_EQ(user.BestScore, c.bestAfter);
    EXPECT_EQ(user.LvExp, c.expAfter);
    // Goes up by one when the points are above the old best. An equal score, 12 against 12, does
    // not count, and neither does 0 against 0.
    EXPECT_EQ(counter(kBestBeaten), c.beaten);
    EXPECT_EQ(counter(kLastPoints), c.points);
    // Changes only for a run without a gem: 7 points and no gem give 7, while 12 points with one
    // gem leave it at 0.
    EXPECT_EQ(counter(kBestPointsNoCoin), c.noCoinBest);
    // Points are added here only after a revive, and this run had none.
    EXPECT_EQ(counter(kPointsAfterSave), 0);
    // This counter keeps its own maximum, apart from BestScore. With a best score of 40 and a run
    // of 12 it still goes from 0 to 12.
    EXPECT_EQ(counter(kBestPoints), c.points);
    EXPECT_EQ(counter(kRunsEnded), 1);
    EXPECT_EQ(counter(kRunsEnded2), 1);
    EXPECT_EQ(counter(kChallengesPassed), 0);
}

// Experience grows by the points and stops at the maximum: 10 + 12 gives 22, while 95 + 12 = 107
// is cut to 100. The names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Runs, EndlessSettlement,
                         ::testing::Values(EndlessCase{"NewBest", 5, 0, 100, 12, 1, 12, 12, 1, 0},
                                           EndlessCase{"EqualIsNoNewBest", 12, 0, 100, 12, 1, 12, 12, 0, 0},
                                           EndlessCase{"BelowBest", 40, 10, 100, 12, 3, 40, 22, 0, 0},
                                           EndlessCase{"ExperienceFillsTheBarExactly", 0, 95, 100, 12, 1, 12, 100, 1, 0},
                                           EndlessCase{"NoGemReportsItsPoints", 0, 0, 100, 7, 0, 7, 7, 1, 7},
                                           EndlessCase{"ZeroPoints", 0, 0, 100, 0, 0, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A revive carries the run's points on and counts the points made since then separately. Each
// death settles the whole run again, so 5 points and then 3 more are reported as 5 and as 8, and
// both beat the best score of their moment.
TEST_F(RunState, RevivedRunReportsAgainAtEachDeath) {
    gm.initGame(0);
    gm.startGame(0);
    for (int i = 0; i < 5; ++i) gm.addPoin(1);
    gm.endGame(false);
    EXPECT_EQ(counter(kRunsEnded), 1);
    EXPECT_EQ(counter(kPointsAfterSave), 0);

    gm.reStartGame();
    EXPECT_TRUE(gm.m_isGameStart);
    EXPECT_TRUE(gm.m_isGameReStart);
    for (int i = 0; i < 3; ++i) gm.addPoin(1);
    gm.addScore(1);
    gm.endGame(false);
    EXPECT_EQ(gm.m_gamePoints, 8);
    // Only the 3 points made after the revive, out of 8 in total.
    EXPECT_EQ(gm.m_gamesavePoints, 3);
    EXPECT_EQ(user.BestScore, 8);
    EXPECT_EQ(counter(kBestBeaten), 2);
    EXPECT_EQ(counter(kLastPoints), 8);
    EXPECT_EQ(counter(kBestPoints), 8);
    EXPECT_EQ(counter(kBestPointsNoCoin), 5) << "the second death had a gem";
    EXPECT_EQ(counter(kPointsAfterSave), 3);
    EXPECT_EQ(counter(kRunsEnded), 2);

    // A second revive: the points since the first revive are reported again in full.
    gm.reStartGame();
    for (int i = 0; i < 4; ++i) gm.addPoin(1);
    gm.endGame(false);
    EXPECT_EQ(gm.m_gamesavePoints, 7);
    // The second revive did not reset the count, which now stands at 3 + 4 = 7. Because the
    // counter sums up its reports, it holds 10 after the reports of 3 and 7.
    EXPECT_EQ(counter(kPointsAfterSave), 3 + 7);
    EXPECT_EQ(counter(kRunsEnded), 3);
    EXPECT_EQ(counter(kRunsEnded2), 3);
}

// The counters are moved in the order best beaten, (best score replaced), last points, points
// without a gem, points after the revive, best points, runs ended. Every report reaches the
// record through the record source, so snapshots taken there show when each change happened.
TEST_F(RunState, EndlessDeathReportsInItsOrder) {
    // The first death and the revive prepare a second death that moves all seven counters: 4
    // points become 9, with 5 of them after the revive. A gem would leave the no-gem counter
    // still, so none is collected.
    gm.initGame(0);
    gm.startGame(0);
    gm.addPoin(4);
    gm.endGame(false);
    gm.reStartGame();
    gm.addPoin(5);

    struct Snapshot {
        std::vector<std::int64_t> counters;
        std::int32_t best;
    };
    // The first entry is the state before the death under test, against which the later ones are
    // compared.
    std::vector<Snapshot> snaps{{user.AchieveInfos, user.BestScore}};
    // The source is asked for the record before a report changes it, so each snapshot shows the
    // work of the reports before it.
    AchieveManager::setRecordSource([&]() -> UserInfo& {
        snaps.push_back({user.AchieveInfos, user.BestScore});
        return user;
    });
    gm.endGame(false);
    // The source outlives this test, while the lambda above refers to its local variables, so the
    // normal source has to be put back before they go.
    AchieveManager::setRecordSource([]() -> UserInfo& { return *GameManager::Instance().m_UserInfo; });
    // The last report is not followed by another call of the source, so its change shows only in
    // this extra snapshot.
    snaps.push_back({user.AchieveInfos, user.BestScore});

    // Returns the index of the first snapshot that differs from the start, or the number of
    // snapshots when none does.
    auto firstChange = [&](auto changed) {
        for (std::size_t j = 1; j < snaps.size(); ++j)
            if (changed(snaps[j])) return j;
        return snaps.size();
    };
    auto kindSeen = [&](Kind k) { return firstChange([&](const Snapshot& s) { return s.counters[k] != snaps[0].counters[k]; }); };
    const std::size_t bestSeen = firstChange([&](const Snapshot& s) { return s.best != snaps[0].best; });
    const std::vector<Kind> order{kBestBeaten, kLastPoints, kBestPointsNoCoin, kPointsAfterSave,
                                  kBestPoints, kRunsEnded,  kRunsEnded2};
    // Without this check a counter that never moved would get the largest index and could pass as
    // the last in the order.
    for (std::size_t i = 0; i < order.size(); ++i) ASSERT_LT(kindSeen(order[i]), snaps.size()) << "kind " << order[i];
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(kindSeen(order[i - 1]), kindSeen(order[i])) << "kind " << order[i - 1] << " before " << order[i];
    // The best score is replaced after the report of the beaten best and before the next one, so
    // both changes may first show in the same snapshot.
    EXPECT_LE(kindSeen(kBestBeaten), bestSeen);
    EXPECT_LT(bestSeen, kindSeen(kLastPoints));
    EXPECT_EQ(user.BestScore, 9);
    EXPECT_EQ(counter(kPointsAfterSave), 5);
}

TEST_F(RunState, ContactsAfterTheEndChangeNothing) {
    playEndless(9, 0);
    const UserInfo before = user;
    // The run is already off, so neither a further loss nor a win may settle the 9 points a second
    // time.
    gm.endGame(false);
    gm.endGame(true);
    EXPECT_EQ(user, before);
    EXPECT_FALSE(gm.m_isGameStart);
}

TEST_F(RunState, EndWithoutARunOnlyStopsTheMusic) {
    const UserInfo before = user;
    gm.endGame(false);
    EXPECT_EQ(user, before);
}

TEST_F(RunState, ChallengeCountsOncePassedAndLeavesBestAndExperience) {
    // The best is set below the 24 points of the challenge, so applying the endless rule by
    // mistake would replace it.
    user.BestScore = 3;
    for (int round = 1; round <= 2; ++round) {
        gm.initGame(7);
        gm.startGame(7);
        for (int i = 0; i < 24; ++i) gm.addPoin(1);
        gm.endGame(true);
        EXPECT_EQ(user.ChaPass[7], 1);
        // The first pass sets the mark in ChaPass and raises this counter; the second finds the
        // mark set. The count of ended runs still goes up in both rounds.
        EXPECT_EQ(counter(kChallengesPassed), 1) << "round " << round;
        EXPECT_EQ(counter(kRunsEnded), round);
        EXPECT_EQ(user.BestScore, 3);
        EXPECT_EQ(user.LvExp, 0);
        // The last points are reported for endless runs, so 24 points in a challenge leave this at
        // 0.
        EXPECT_EQ(counter(kLastPoints), 0);
    }
    // A lost challenge marks nothing.
    gm.initGame(8);
    gm.startGame(8);
    gm.endGame(false);
    EXPECT_EQ(user.ChaPass[8], 0);
    EXPECT_EQ(counter(kChallengesPassed), 1);
}

TEST_F(RunState, InitGameResetsTheRunButNotTheRunningFlag) {
    // The scene needs a builder under this name because initGame asks the world to load it.
    world.registerScene("MainView", [](platform::World&) {});
    gm.initGame(0);
    gm.startGame(0);
    gm.addPoin(4);
    gm.addScore(2);
    gm.m_isWudi = true;
    gm.m_isGameReStart = true;
    gm.initGame(12);
    EXPECT_EQ(gm.m_gameTp, 12);
    EXPECT_EQ(gm.m_gamePoints, 0);
    EXPECT_EQ(gm.m_gameScore, 0);
    EXPECT_EQ(gm.m_gamesavePoints, 0);
    EXPECT_EQ(gm.m_missionInd, 0);
    EXPECT_EQ(gm.m_passMissionInd, 0);
    EXPECT_FALSE(gm.m_isWudi);
    EXPECT_FALSE(gm.m_isGameReStart);
    // This flag belongs to startGame, reStartGame and endGame, so setting up another run while one
    // is on leaves it true.
    EXPECT_TRUE(gm.m_isGameStart);
    EXPECT_EQ(gm.m_missionDatas.size(), 21u);
    // The scene change is carried out when the next frame runs, not inside initGame.
    frames(1);
    EXPECT_EQ(world.activeScene(), "MainView");
}

TEST_F(RunState, UnknownRunTypeIsRefusedAndLogged) {
    gm.initGame(3);
    for (int tp : {-1, 51, 1000}) {
        gm.initGame(tp);
        // A refused type must leave the run that was set up before in place.
        EXPECT_EQ(gm.m_gameTp, 3);
        EXPECT_TRUE(logged(platform::log::Level::Error, "initGame: no run of type " + std::to_string(tp)));
    }
}

TEST_F(RunState, RunScreenIsToldOnlyWhileRegistered) {
    // Without a screen every call only changes the counters.
    gm.initGame(30);
    gm.startGame(30);
    gm.addPoin(1);
    gm.addScore(1);
    gm.endGame(false);
    gm.reStartGame();
    gm.endGame(false);
    EXPECT_EQ(gm.m_gamePoints, 1);
    EXPECT_EQ(gm.m_gameScore, 1);

    ProbeScreen& screen = registerScreen();
    gm.initGame(0);
    // The probe did not exist during the challenge above, so its list starts with this run.
    gm.startGame(0);
    gm.addPoin(1);
    gm.addScore(1);
    gm.endGame(false);
    gm.endGame(false);
    gm.reStartGame();
    // The second endGame adds no entry because the run was already off. On a revive the screen
    // gets wudi with 2 seconds first and reStartGame after it.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"flushPoint", "flushScore", "endGame lose", "wudi 2", "reStartGame"}));
}

TEST_F(RunState, ChallengeProgressReachesFullAfterItsScriptTokens) {
    registerScreen();
    gm.initGame(30);  // 14 script tokens
    gm.startGame(30);
    std::vector<std::string> shown;
    for (int i = 0; i < 14; ++i) {
        gm.addPoin(1);
        shown.push_back(gm.passProgressText());
    }
    // The text drops the fraction instead of rounding: 1 of 14 is 7.14, shown as 7%, and 13 of 14
    // is 92.86, shown as 92%. This way 100% appears only when all 14 are passed.
    EXPECT_EQ(shown[0], "7%");
    EXPECT_EQ(shown[6], "50%");
    EXPECT_EQ(shown[12], "92%");
    EXPECT_EQ(shown[13], "100%");
    gm.addPoin(0);  // the finish segment
    // A call with 0 points still counts a passed segment, so the index goes one beyond the 14
    // tokens while the points stay the same and the progress is held at 1.
    EXPECT_EQ(gm.m_passMissionInd, 15);
    EXPECT_EQ(gm.passProgress(), 1.0f);
    EXPECT_EQ(gm.m_gamePoints, 14);
}

struct CoinCase {
    const char* name;
    std::int64_t gold;
    std::int32_t delta;
    bool ok;
    std::int64_t goldAfter, spent;
};

class AddCoin : public RunState, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(AddCoin, ChangesCoinsUnlessTheyWouldGoNegative) {
    const CoinCase c = GetParam();
    int refreshes = 0;
    // Counts the refresh events, of which an accepted change sends exactly one, even for a change
    // of 0, and a refused one sends none.
    Engine::CommonEvent listener([&](const std::any&) { ++refreshes; });
    Engine::EventsMgr::Instance().AttachEvent("Coin_Reflush", listener);
    user.Gold = c.gold;
    EXPECT_EQ(gm.addCoin(c.delta), c.ok);
    // The listener is a local variable, so it must be taken off the event manager before it goes
    // out of scope.
    Engine::EventsMgr::Instance().DetachEvent("Coin_Reflush", listener);
    EXPECT_EQ(user.Gold, c.goldAfter);
    // Only decreases count as spending, and they are counted as positive amounts: -500 adds 500,
    // while a gain of 30 adds nothing.
    EXPECT_EQ(counter(kCoinsSpent), c.spent);
    EXPECT_EQ(refreshes, c.ok ? 1 : 0);
}

// 499 - 500 would be -1 and is refused, while 500 - 500 = 0 is allowed. The total is 64 bits wide
// although a change has 32, and a gain that would pass the largest total is refused without
// touching it.
INSTANTIATE_TEST_SUITE_P(
    Changes, AddCoin,
    ::testing::Values(CoinCase{"OneShort", 499, -500, false, 499, 0}, CoinCase{"Exact", 500, -500, true, 0, 500},
                      CoinCase{"Gain", 0, 30, true, 30, 0}, CoinCase{"Nothing", 7, 0, true, 7, 0},
                      CoinCase{"BeyondThirtyTwoBits", 5'000'000'000, -2'000'000'000, true, 3'000'000'000, 2'000'000'000},
                      CoinCase{"OverflowRefused", std::numeric_limits<std::int64_t>::max(), 1, false,
                               std::numeric_limits<std::int64_t>::max(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SkinCase {
    const char* name;
    std::int32_t skin;
    std::int64_t gold;
    bool owned;
    bool ok;
    std::int64_t goldAfter;
    bool ownedAfter;
};

class BuyRoadSkin : public RunState, public ::testing::WithParamInterface<SkinCase> {};

// An owned skin reports success without a charge, so asking twice costs nothing more. An unowned
// one goes through the coin rules: 800 - 500 leaves 300, while 499 is too little and leaves both
// coins and ownership unchanged.
TEST_P(BuyRoadSkin, ChargesFiveHundredOnceForAnUnownedSkin) {
    const SkinCase c = GetParam();
    user.Gold = c.gold;
    user.BallCBuyTp[static_cast<std::size_t>(c.skin)] = c.owned ? 1 : 0;
    EXPECT_EQ(gm.buyRoadSkin(c.skin), c.ok);
    EXPECT_EQ(user.Gold, c.goldAfter);
    EXPECT_EQ(user.BallCBuyTp[static_cast<std::size_t>(c.skin)], c.ownedAfter ? 1 : 0);
    EXPECT_EQ(counter(kCoinsSpent), c.gold - c.goldAfter);
}

INSTANTIATE_TEST_SUITE_P(Skins, BuyRoadSkin,
                         ::testing::Values(SkinCase{"Owned", 4, 800, true, true, 800, true},
                                           SkinCase{"Bought", 4, 800, false, true, 300, true},
                                           SkinCase{"TooFewCoins", 20, 499, false, false, 499, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunState, SkinOutsideTheTableIsRefused) {
    // The coins would cover the price, so it is the skin number that causes the refusal.
    user.Gold = 1000;
    for (int skin : {-1, 21}) {
        EXPECT_FALSE(gm.buyRoadSkin(skin));
        EXPECT_TRUE(logged(platform::log::Level::Error, "buyRoadSkin: no tube skin " + std::to_string(skin)));
    }
    EXPECT_EQ(user.Gold, 1000);
}

TEST_F(RunState, OnPauseSavesTheRecordForTheNextLaunch) {
    user.Gold = 1234;
    gm.buyRoadSkin(9);
    gm.OnPause();
    // Both managers are dropped so that the next Instance call has to read the saved record
    // instead of finding it in memory. From here on gm and user refer to the dropped manager, so
    // the checks go through the newly read record.
    SaveDataManager::Depose();
    GameManager::Depose();
    UserInfo& reread = *GameManager::Instance().m_UserInfo;
    // 1234 less the 500 for skin 9.
    EXPECT_EQ(reread.Gold, 734);
    EXPECT_EQ(reread.BallCBuyTp[9], 1);
}

}  // namespace
}  // namespace gyro::testing

namespace gyro::testing {
namespace {

TEST_F(RunState, MusicPlaysWhileTheRunIsOn) {
    gm.initGame(0);
    gm.startGame(0);
    // The music is looked at after one frame has run.
    frames(1);
    Engine::AudioObject* bgm = AudioManager::BgmAudio();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->gameObject().name(), "bgm");
    EXPECT_TRUE(bgm->IsPlaying());
    gm.endGame(false);
    // Ending the run leaves no current music object at all, rather than one that is paused, so
    // callers must expect null between runs.
    EXPECT_EQ(AudioManager::BgmAudio(), nullptr);
    gm.reStartGame();
    ASSERT_NE(AudioManager::BgmAudio(), nullptr);
    EXPECT_TRUE(AudioManager::BgmAudio()->IsPlaying());
    // An end outside a run still silences the music.
    gm.endGame(false);
    gm.endGame(false);
    EXPECT_EQ(AudioManager::BgmAudio(), nullptr);
}

}  // namespace
}  // namespace gyro::testing
