// A run's steady frames allocate nothing. An endless run at top speed is played headless with a
// fixed seed and a fixed frame length, so the count is the same on every machine; this
// executable has the benchmarks' counting operator new (plain and aligned) linked in. A frame
// that places a segment, and the next one (where the components that came with it start), may
// allocate; every other frame, those that pass a gap or take a gem included, must not.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "scenes/RunSceneFixture.h"
#include "support/AllocationCounter.h"

namespace gyro::testing {
namespace {

// The frame of the run benchmark: at 202 units a second a segment passes every six frames.
constexpr float kRunFrame = 1.0f / 60.0f;

class SteadyFrameAllocations : public RunSceneFixture {
protected:
    SteadyFrameAllocations() { platform::Random::seed(20261225); }
};

TEST_F(SteadyFrameAllocations, AnEndlessRunAtTopSpeedAllocatesOnlyWhereItPlacesASegment) {
    MainView* view = &startRun(0);
    ASSERT_NE(view->ballAni(), nullptr);
    view->ballAni()->m_duration = 202.0f;
    gm.m_isWudi = true;  // one run through the whole test; contacts are still reported

    int quietFrames = 0, gaps = 0, gems = 0;
    std::vector<std::string> allocating;
    bool placedLastFrame = true;
    for (int frame = 0; frame < 3000; ++frame) {
        const auto placedBefore = view->segmentsPlaced();
        const int pointsBefore = gm.m_gamePoints, gemsBefore = gm.m_gameScore;
        const auto before = benchsupport::allocationCount();
        world.step(kRunFrame);
        const auto allocs = benchsupport::allocationCount() - before;
        ASSERT_EQ(gm.m_MainView.get(), view) << "the run went on in the same screen";
        const bool placed = view->segmentsPlaced() != placedBefore;
        if (!placed && !placedLastFrame) {
            ++quietFrames;
            gaps += gm.m_gamePoints - pointsBefore;
            gems += gm.m_gameScore - gemsBefore;
            if (allocs != 0)
                allocating.push_back("frame " + std::to_string(frame) + ": " + std::to_string(allocs) + " allocations");
        }
        placedLastFrame = placed;
    }
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
    // The quiet frames are more than the empty stretches between the segments.
    EXPECT_GT(quietFrames, 1000);
    EXPECT_GT(gaps, 20);
    EXPECT_GT(gems, 4);
}

}  // namespace
}  // namespace gyro::testing
