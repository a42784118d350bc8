// A run's steady frames allocate nothing. An endless run at top speed is played headless with a
// fixed seed and a fixed frame length, so the count is the same on every machine; this
// executable has the benchmarks' counting operator new (plain and aligned) linked in. A frame
// that places a segment, and the next one (where the components that came with it start), may
// allocate; every other frame, those that pass a gap or take a gem included, must not.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "progress/SaveDataManager.h"
#include "run/GameManager.h"
#include "run/MainView.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "support/GameData.h"
#include "support/RunState.h"
#include "support/TestWorld.h"

namespace gyro {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SteadyFrameAllocations : public testing_support::TestWorld {
protected:
    SteadyFrameAllocations() : dataDir(testing_support::freshDataDir("gyro_allocs")) {
        platform::Random::seed(20261225);
        gm = &testing_support::freshRunState();
        registerScenes(world);
        world.loadSceneNow(kMainMenuScene);
    }
    ~SteadyFrameAllocations() override {
        const std::vector<platform::GameObject*> roots = world.roots();
        for (platform::GameObject* r : roots) world.destroyImmediate(r);
        GameManager::Depose();
        SaveDataManager::Depose();
        platform::Prefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::string dataDir;
    GameManager* gm = nullptr;
};

TEST_F(SteadyFrameAllocations, AnEndlessRunAtTopSpeedAllocatesOnlyWhereItPlacesASegment) {
    gm->initGame(0);
    frames(5, kFrame);
    MainView* view = gm->m_MainView.get();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ballAni(), nullptr);
    view->ballAni()->m_duration = 202.0f;
    gm->m_isWudi = true;  // one run through the whole test; contacts are still reported

    int quietFrames = 0, gaps = 0, gems = 0;
    std::vector<std::string> allocating;
    bool placedLastFrame = true;
    for (int frame = 0; frame < 3000; ++frame) {
        const auto placedBefore = view->segmentsPlaced();
        const int pointsBefore = gm->m_gamePoints, gemsBefore = gm->m_gameScore;
        const auto before = benchsupport::allocationCount();
        world.step(kFrame);
        const auto allocs = benchsupport::allocationCount() - before;
        ASSERT_EQ(gm->m_MainView.get(), view) << "the run went on in the same screen";
        const bool placed = view->segmentsPlaced() != placedBefore;
        if (!placed && !placedLastFrame) {
            ++quietFrames;
            gaps += gm->m_gamePoints - pointsBefore;
            gems += gm->m_gameScore - gemsBefore;
            if (allocs != 0)
                allocating.push_back("frame " + std::to_string(frame) + ": " + std::to_string(allocs) + " allocations");
        }
        placedLastFrame = placed;
    }
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
    // The quiet frames are more than the empty stretches between the segments.
    EXPECT_GT(quietFrames, 1000);
    EXPECT_GT(gaps, 20);
    EXPECT_GT(gems, 2);
}

}  // namespace
}  // namespace gyro
