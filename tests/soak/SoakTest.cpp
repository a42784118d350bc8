// One long session in one process: the autopilot plays 100 endless runs (half of them revived
// once), going home after each, and then all 50 challenges. Afterwards the record must add up,
// the session must not have kept growing, and nothing may have been logged as an error.

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "frame/DontDestroyOnSwitch.h"
#include "frame/SceneManager.h"
#include "platform/core/Paths.h"
#include "platform/prefs/Prefs.h"
#include "progress/AchieveManager.h"
#include "progress/SaveDataManager.h"
#include "progress/UserInfo.h"
#include "run/Autopilot.h"
#include "run/GameManager.h"
#include "scenes/GameScenes.h"
#include "support/Process.h"
#include "support/TestWorld.h"

namespace gyro {
namespace {

// Bytes the program holds on the heap right now (freed blocks parked by the address
// sanitizer do not count).
std::size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

class Soak : public testing_support::TestWorld {
protected:
    Soak() {
        platform::Paths::setDataDir(data.path());
        platform::Prefs::open(data.path());
        GameManager::Depose();
        SaveDataManager::Depose();
        platform::Random::seed(20261223);
        registerScenes(world);
        world.loadSceneNow(kMainMenuScene);
        pilotObject = world.createObject("Autopilot");
        pilotObject->addComponent<DontDestroyOnSwitch>();
        pilotObject->addComponent<Autopilot>();
    }
    ~Soak() override {
        GameManager::Depose();
        SaveDataManager::Depose();
        platform::Prefs::close();
    }

    void step() { world.step(1.0f / 60.0f); }

    // Steps until `done` holds; false when it did not within the limit of game time.
    template <class F>
    bool stepUntil(F done, double seconds) {
        const double end = world.time().time + seconds;
        while (world.time().time < end) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // Plays on until `points` more points were scored, then lets go so the ball runs into the
    // next obstacle. Returns false when the run did not end within a minute.
    bool playThenLose(int points) {
        GameManager& gm = GameManager::Instance();
        const int target = gm.m_gamePoints + points;
        pilotObject->setActive(true);
        stepUntil([&] { return gm.m_gamePoints >= target || !gm.m_isGameStart; }, 120.0);
        pilotObject->setActive(false);
        return stepUntil([&] { return !gm.m_isGameStart; }, 120.0);
    }

    testing_support::TempDir data;
    platform::GameObject* pilotObject = nullptr;
};

TEST_F(Soak, HundredEndlessRunsAndEveryChallenge) {
    GameManager& gm = GameManager::Instance();
    UserInfo& user = *gm.m_UserInfo;
    const std::size_t errorsBefore = platform::log::countAt(platform::log::Level::Error);
    int runsEnded = 0;
    std::int64_t paidIn = user.Gold;
    int bestRun = 0;
    std::size_t heapAt10 = 0;
    std::size_t objectsAt10 = 0;

    for (int run = 1; run <= 100; ++run) {
        gm.initGame(0);
        ASSERT_TRUE(stepUntil([&] { return gm.m_isGameStart; }, 5.0)) << "run " << run << " never started";
        ASSERT_TRUE(playThenLose(1 + run % 4)) << "run " << run << " never ended";
        ++runsEnded;
        if (run % 2 == 0) {
            // The fail screen's revive: the advert completed, the ball comes back.
            gm.reStartGame();
            ASSERT_TRUE(stepUntil([&] { return !gm.m_isWudi; }, 5.0));
            ASSERT_TRUE(playThenLose(1)) << "revived run " << run << " never ended";
            ++runsEnded;
        }
        bestRun = std::max(bestRun, gm.m_gamePoints);
        // Home from the fail screen pays the run's coins.
        ASSERT_TRUE(gm.addCoin(gm.m_gameScore));
        paidIn += gm.m_gameScore;
        SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
        ASSERT_TRUE(stepUntil([&] { return world.activeScene() == kMainMenuScene; }, 1.0));
        if (run == 10) {
            heapAt10 = liveHeapBytes();
            objectsAt10 = world.objectCount();
        }
    }
    const std::size_t heapAt100 = liveHeapBytes();
    EXPECT_LE(world.objectCount(), objectsAt10 + 5) << "objects pile up between runs";
    EXPECT_LT(heapAt100, heapAt10 + 2 * 1024 * 1024) << "the heap grew from " << heapAt10 << " to " << heapAt100 << " bytes";

    for (int tp = 1; tp <= 50; ++tp) {
        bool passed = false;
        for (int attempt = 1; attempt <= 5 && !passed; ++attempt) {
            gm.initGame(tp);
            pilotObject->setActive(true);
            ASSERT_TRUE(stepUntil([&] { return gm.m_isGameStart; }, 5.0)) << "challenge " << tp << " never started";
            ASSERT_TRUE(stepUntil([&] { return !gm.m_isGameStart; }, 900.0)) << "challenge " << tp << " never ended";
            ++runsEnded;
            passed = user.ChaPass[static_cast<std::size_t>(tp)] == 1;
            ASSERT_TRUE(stepUntil([&] { return world.activeScene() == kMainMenuScene; }, passed ? 4.0 : 0.0) || !passed);
            if (!passed) {
                SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
                step();
            }
        }
        EXPECT_TRUE(passed) << "challenge " << tp << " not passed in 5 attempts";
    }

    EXPECT_EQ(user.AchieveInfos[11], runsEnded);
    EXPECT_EQ(user.AchieveInfos[12], runsEnded);
    EXPECT_EQ(user.BestScore, bestRun);
    for (int tp = 1; tp <= 50; ++tp) EXPECT_EQ(user.ChaPass[static_cast<std::size_t>(tp)], 1) << tp;
    EXPECT_EQ(user.Gold, paidIn) << "nothing was spent, so the coins are what was paid in";
    EXPECT_EQ(platform::log::countAt(platform::log::Level::Error), errorsBefore) << "errors were logged during the session";
}

}  // namespace
}  // namespace gyro
