// What the run scene counts into the statistics document: runs played and the time of runs in
// progress (a pause and the wait for a challenge's first touch add nothing), coins earned and
// spent, adverts watched and wheel spins; on disk with the record's save at the end of a run.

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "progress/PlayStats.h"
#include "screens/WinView.h"
#include "services/AdControl.h"

namespace gyro::testing {
namespace {

class RunStatistics : public RunSceneFixture {
protected:
    RunStatistics() { PlayStats::Depose(); }
    ~RunStatistics() override { PlayStats::Depose(); }
    static PlayStatsData onDisk() {
        PlayStats::Depose();
        return PlayStats::Instance().data();
    }
};

TEST_F(RunStatistics, ARunAndItsTimeInProgressAreCountedAndSavedWithTheRun) {
    MainView& v = startRun(2);
    run(1.0f);  // waiting for the first touch
    v.clickStartGame();
    gm.m_isWudi = true;  // no wall ends it early
    run(2.0f);
    v.pause();
    run(1.0f);
    v.resume();
    run(1.0f);
    gm.endGame(true);
    run(0.5f);  // the complete panel
    const PlayStatsData saved = onDisk();
    EXPECT_EQ(saved.runsPlayed, 1);
    EXPECT_NEAR(saved.secondsPlayed, 3.0, 2.5 * kFrame);
}

TEST_F(RunStatistics, CoinsAdvertsAndSpinsAreCountedOnlyWhenTheyHappen) {
    startRun(0);
    ASSERT_TRUE(gm.addCoin(700));
    ASSERT_TRUE(gm.buyRoadSkin(3));
    EXPECT_FALSE(gm.addCoin(-1000)) << "refused: nothing spent";
    AdControl::Instance().ShowAd(
        "5", [] {}, [] {});
    auto* wheel = view().m_winView.get()->getComponent<WinView>();
    wheel->clickZhuan();
    wheel->clickZhuan();  // the wheel turns once per panel
    gm.OnPause();
    const PlayStatsData saved = onDisk();
    EXPECT_EQ(saved.coinsEarned, 700);
    EXPECT_EQ(saved.coinsSpent, 500);
    EXPECT_EQ(saved.advertsWatched, 1);
    EXPECT_EQ(saved.wheelSpins, 1);
}

}  // namespace
}  // namespace gyro::testing
