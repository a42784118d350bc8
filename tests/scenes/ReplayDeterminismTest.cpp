// Runs are replayed exactly: the autopilot plays seeded endless runs (some revived, at
// different frame lengths) and challenges while the session is recorded to a file; each
// recorded run, read back from the file, is then played again in place of the player and
// must reach every point, coin and end at the same frame with the same totals. A replay
// whose steering is spoilt must be caught diverging.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "frame/DontDestroyOnSwitch.h"
#include "frame/SceneManager.h"
#include "platform/core/Paths.h"
#include "platform/prefs/Prefs.h"
#include "progress/SaveDataManager.h"
#include "progress/UserInfo.h"
#include "run/Autopilot.h"
#include "run/GameManager.h"
#include "run/MainView.h"
#include "run/ReplayCodec.h"
#include "scenes/GameScenes.h"
#include "support/Process.h"
#include "support/TestWorld.h"

namespace gyro {
namespace {

class ReplayDeterminism : public testing_support::TestWorld {
protected:
    ReplayDeterminism() {
        platform::Paths::setDataDir(data.path());
        platform::Prefs::open(data.path());
        GameManager::Depose();
        SaveDataManager::Depose();
        platform::Random::seed(20261225);
        registerScenes(world);
        world.loadSceneNow(kMainMenuScene);
        pilot = world.createObject("Autopilot");
        pilot->addComponent<DontDestroyOnSwitch>();
        pilot->addComponent<Autopilot>();
    }
    ~ReplayDeterminism() override {
        GameManager::Instance().m_recorder.stopPlaying();
        GameManager::Depose();
        SaveDataManager::Depose();
        platform::Prefs::close();
    }

    template <class F>
    bool stepUntil(F done, double seconds, float dt) {
        const double end = world.time().time + seconds;
        while (world.time().time < end) {
            if (done()) return true;
            world.step(dt);
        }
        return done();
    }

    // The pilot plays until `points` more points, then lets the ball run into a wall.
    bool playThenLose(int points, float dt) {
        GameManager& gm = GameManager::Instance();
        const int target = gm.m_gamePoints + points;
        pilot->setActive(true);
        stepUntil([&] { return gm.m_gamePoints >= target || !gm.m_isGameStart; }, 120.0, dt);
        pilot->setActive(false);
        return stepUntil([&] { return !gm.m_isGameStart; }, 120.0, dt);
    }

    void home(float dt) {
        SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
        ASSERT_TRUE(stepUntil([&] { return world.activeScene() == kMainMenuScene; }, 1.0, dt));
    }

    struct Played {
        int points, coins;
        bool won;
    };

    // Plays `run` back in place of the player.
    RunRecorder::Verdict replay(const ReplayRun& run, Played& got) {
        GameManager& gm = GameManager::Instance();
        EXPECT_TRUE(gm.playReplay(run));
        for (float dt : run.frameDt) {
            if (gm.m_recorder.verdict().finished) break;
            world.step(dt);
        }
        got = {gm.m_gamePoints, gm.m_gameScore, false};
        RunRecorder::Verdict v = gm.m_recorder.verdict();
        gm.m_recorder.stopPlaying();
        return v;
    }

    testing_support::TempDir data;
    platform::GameObject* pilot = nullptr;
};

TEST_F(ReplayDeterminism, RecordedRunsPlayBackToTheSameOutcome) {
    GameManager& gm = GameManager::Instance();
    const std::string session = data.path() + "/session.gtreplay";
    gm.m_recorder.setSessionFile(session);
    std::vector<Played> recorded;
    const float frameLengths[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f};

    for (int run = 0; run < 6; ++run) {
        const float dt = frameLengths[run % 3];
        gm.initGame(0);
        ASSERT_TRUE(stepUntil([&] { return gm.m_isGameStart; }, 5.0, dt));
        if (run == 2) {
            // A pause in the middle of the run, held for a while.
            pilot->setActive(true);
            ASSERT_TRUE(stepUntil([&] { return gm.m_gamePoints >= 2; }, 60.0, dt));
            gm.m_MainView.get()->pause();
            for (int i = 0; i < 30; ++i) world.step(dt);
            gm.m_MainView.get()->resume();
        }
        ASSERT_TRUE(playThenLose(3 + run, dt)) << "run " << run;
        if (run % 2 == 1) {
            gm.reStartGame();  // between two frames, as the fail screen's answer may come
            ASSERT_TRUE(playThenLose(2, dt)) << "revived run " << run;
        }
        recorded.push_back({gm.m_gamePoints, gm.m_gameScore, false});
        home(dt);
    }
    for (int tp : {3, 17}) {
        gm.initGame(tp);
        pilot->setActive(true);
        ASSERT_TRUE(stepUntil([&] { return gm.m_isGameStart; }, 5.0, 1.0f / 60.0f)) << "challenge " << tp << " never started";
        ASSERT_TRUE(stepUntil([&] { return !gm.m_isGameStart; }, 900.0, 1.0f / 60.0f)) << "challenge " << tp;
        recorded.push_back({gm.m_gamePoints, gm.m_gameScore, gm.m_UserInfo->ChaPass[static_cast<std::size_t>(tp)] == 1});
        home(1.0f / 60.0f);
    }
    pilot->setActive(false);

    ReplayReadResult file = ReplayCodec::readFile(session);
    ASSERT_TRUE(file.file) << file.error;
    ASSERT_EQ(file.file->runs.size(), recorded.size());
    const std::int32_t bestBefore = gm.m_UserInfo->BestScore;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const ReplayRun& run = file.file->runs[i];
        const ReplayEvent* end = run.lastEnd();
        ASSERT_NE(end, nullptr) << "run " << i;
        EXPECT_EQ(end->points, recorded[i].points) << "run " << i;
        EXPECT_EQ(end->won, recorded[i].won) << "run " << i;
        EXPECT_EQ(run.revives(), i < 6 && i % 2 == 1 ? 1 : 0) << "run " << i;
        const bool paused = std::any_of(run.events.begin(), run.events.end(),
                                        [](const ReplayEvent& e) { return e.kind == ReplayEventKind::Pause; });
        EXPECT_EQ(paused, i == 2) << "run " << i;
        Played got{};
        const RunRecorder::Verdict v = replay(run, got);
        EXPECT_TRUE(v.finished) << "run " << i;
        EXPECT_FALSE(v.diverged) << "run " << i << " diverged at frame " << v.firstDifferentFrame << ": " << v.what;
        EXPECT_EQ(got.points, recorded[i].points) << "run " << i;
        EXPECT_EQ(got.coins, recorded[i].coins) << "run " << i;
        home(1.0f / 60.0f);
    }
    // Watching settles nothing.
    EXPECT_EQ(gm.m_UserInfo->BestScore, bestBefore);

    // The best endless run and the first pass of each challenge were kept.
    const ReplayStore* store = gm.m_recorder.store();
    ASSERT_NE(store, nullptr);
    int endless = 0, challenges = 0;
    for (const auto& e : store->list()) (e.runType == 0 ? endless : challenges) += 1;
    EXPECT_EQ(endless, 1);
    EXPECT_EQ(challenges, (recorded[6].won ? 1 : 0) + (recorded[7].won ? 1 : 0));

    // A spoilt steering turn changes the run, and the replay says where.
    ReplayRun spoilt = file.file->runs[0];
    std::size_t firstTurn = 0;
    while (firstTurn < spoilt.turns.size() && spoilt.turns[firstTurn] == 0.0f) ++firstTurn;
    ASSERT_LT(firstTurn, spoilt.turns.size());
    for (std::size_t k = firstTurn; k < spoilt.turns.size(); ++k) spoilt.turns[k] = 0.0f;
    Played got{};
    const RunRecorder::Verdict v = replay(spoilt, got);
    EXPECT_TRUE(v.diverged);
    EXPECT_GE(v.firstDifferentFrame, firstTurn);
    EXPECT_FALSE(v.what.empty());
}

}  // namespace
}  // namespace gyro
