// A run's steady frames allocate nothing. An endless run and a challenge at top speed are
// played headless with a fixed seed and a fixed frame length, so the count is the same on every
// machine; this executable has the benchmarks' counting operator new (plain, aligned and
// nothrow) linked in. A frame that places a segment, and the next one (where the components
// that came with it start), may allocate; every other frame, those that pass a gap or take a gem
// included, must not.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "scenes/RunSceneFixture.h"
#include "support/AllocationCounter.h"
#include "support/TopSpeedRun.h"

namespace gyro::testing {
namespace {

// The frame of the run benchmark: at 202 units a second a segment passes every six frames.
constexpr float kRunFrame = 1.0f / 60.0f;

struct RunCase {
    const char* name;
    int runType;  // 0 endless, else the challenge
    int minGaps, minGems;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class SteadyFrameAllocations : public RunSceneFixture, public ::testing::WithParamInterface<RunCase> {
protected:
    SteadyFrameAllocations() { platform::Random::seed(20261225); }
};

TEST_P(SteadyFrameAllocations, ARunAtTopSpeedAllocatesOnlyWhereItPlacesASegment) {
    const RunCase& c = GetParam();
    MainView* view = &startRun(c.runType);
    if (c.runType != 0) view->clickStartGame();
    ASSERT_NE(view->ballAni(), nullptr);
    view->ballAni()->m_duration = 202.0f;
    gm.m_isWudi = true;  // one run through the whole test; contacts are still reported

    bench_support::QuietFrames quiet;
    std::vector<std::string> allocating;
    // A challenge ends at its finish; the frame of the end settles the run and is no steady one.
    for (int frame = 0; frame < 3000; ++frame) {
        quiet.before(gm);
        const auto before = benchsupport::allocationCount();
        world.step(kRunFrame);
        const auto allocs = benchsupport::allocationCount() - before;
        if (!gm.m_isGameStart) break;
        ASSERT_EQ(gm.m_MainView.get(), view) << "the run went on in the same screen";
        if (quiet.after(gm) && allocs != 0)
            allocating.push_back("frame " + std::to_string(frame) + ": " + std::to_string(allocs) + " allocations");
    }
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
    // The frames counted passed gaps and took gems, not only the empty stretches between them.
    EXPECT_GE(quiet.gaps, c.minGaps);
    EXPECT_GE(quiet.gems, c.minGems);
}

INSTANTIATE_TEST_SUITE_P(Runs, SteadyFrameAllocations,
                         ::testing::Values(RunCase{"Endless", 0, 20, 5}, RunCase{"Challenge50", 50, 5, 0}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gyro::testing
