/*
 * Tests a scheduler that keeps its own 32-bit millisecond clock and runs due tasks from Tick. The
 * fixture supplies the real time by hand: tickAfter moves it forward and calls Tick, which adds
 * the elapsed time and then works through the queue. Several tests pin down that queue's order,
 * including what happens after a task throws and when the clock wraps. The last part runs the
 * start-up component in a world and checks when its two hooks are called.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/AppInit.h"
#include "frame/TimeTaskManager.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using gyro::TimeTaskManager;

// A fresh scheduler on a clock the test moves by hand (milliseconds).
class TimeTaskManagerTest : public ::testing::Test {
protected:
    TimeTaskManagerTest() {
        // Set before the scheduler is made and first ticked, so that its starting point comes from
        // this clock. The source is read in seconds, hence the division.
        platform::Time::setRealtimeSource([this] { return m_nowMs / 1000.0; });
        TimeTaskManager::Depose();
        sched = &TimeTaskManager::Instance();
        sched->Tick();  // starts the stopwatch
        // CurrentTick need not be 0 for a new scheduler, so the tests measure from this value.
        m_base = TimeTaskManager::CurrentTick();
    }
    // The time source holds a pointer to this fixture, so it is taken away before the fixture
    // goes.
    ~TimeTaskManagerTest() override {
        TimeTaskManager::Depose();
        platform::Time::setRealtimeSource(nullptr);
    }

    void tickAfter(double ms) {
        m_nowMs += ms;
        sched->Tick();
    }
    // Unsigned subtraction stays right when the clock wraps: from 4294967290 to 4 it gives 10.
    std::uint32_t sinceStart() const { return TimeTaskManager::CurrentTick() - m_base; }

    TimeTaskManager* sched = nullptr;
    std::vector<std::string> runs;
    double m_nowMs = 5000.0;

private:
    std::uint32_t m_base = 0;
};

// The first Tick only sets the point from which time is measured, so the 700 ms before it are not
// counted. The 250 ms up to the second Tick are.
TEST_F(TimeTaskManagerTest, FirstTickAfterCreationAddsNothing) {
    TimeTaskManager::Depose();
    auto& fresh = TimeTaskManager::Instance();
    const std::uint32_t before = TimeTaskManager::CurrentTick();
    m_nowMs += 700;
    fresh.Tick();
    EXPECT_EQ(TimeTaskManager::CurrentTick(), before);
    m_nowMs += 250;
    fresh.Tick();
    EXPECT_EQ(TimeTaskManager::CurrentTick() - before, 250u);
}

TEST_F(TimeTaskManagerTest, IdsCountUpFromOne) {
    EXPECT_EQ(sched->AddTimer(10, 0, [] {}), 1u);
    EXPECT_EQ(sched->AddTimer(10, 0, [] {}), 2u);
}

TEST_F(TimeTaskManagerTest, OneShotRunsOnFirstTickAtLeastItsDelayLaterAndNeverAgain) {
    sched->AddTimer(100, 0, [&] { runs.push_back("once"); });
    struct Step {
        double ms;
        std::size_t runsAfter;
    };
    // 60 + 39.5 is 99.5 ms, just short of the delay, and the next 0.5 reaches 100 and runs the
    // task. The long steps afterwards show that it does not come back.
    const Step steps[] = {{60, 0}, {39.5, 0}, {0.5, 1}, {500, 1}, {5000, 1}};
    for (const Step& s : steps) {
        tickAfter(s.ms);
        EXPECT_EQ(runs.size(), s.runsAfter) << "at " << sinceStart() << " ms";
    }
}

// Fractions of a millisecond between ticks add up instead of being dropped.
TEST_F(TimeTaskManagerTest, ClockKeepsFractionsBetweenTicks) {
    // Sixty steps of 16.67 ms make 1000 ms. Cutting each step to whole milliseconds would give
    // only 960.
    for (int i = 0; i < 60; ++i) tickAfter(1000.0 / 60.0);
    EXPECT_EQ(sinceStart(), 1000u);
}

TEST_F(TimeTaskManagerTest, HeadNotYetDueHoldsBackADueRepeatingTask) {
    sched->AddTimer(200, 0, [&] { runs.push_back("once"); });
    // Due from the start, yet it waits behind the one-shot, because a Tick stops at a queue head
    // that is not due. At 200 ms it makes up its runs for 0, 50, 100, 150 and 200, five in all,
    // and is next due at 250.
    sched->AddTimer(0, 50, [&] { runs.push_back("rep@" + std::to_string(sinceStart())); });

    tickAfter(150);
    EXPECT_TRUE(runs.empty());
    tickAfter(50);
    // The repeating task catches up one interval per pass, after the task ahead of it.
    EXPECT_EQ(runs, (std::vector<std::string>{"once", "rep@200", "rep@200", "rep@200", "rep@200", "rep@200"}));
    runs.clear();
    tickAfter(49);
    EXPECT_TRUE(runs.empty());
    tickAfter(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"rep@250"}));
}

TEST_F(TimeTaskManagerTest, RepeatingTasksTakeTurnsInQueueOrder) {
    sched->AddTimer(10, 10, [&] { runs.push_back("a"); });
    sched->AddTimer(10, 10, [&] { runs.push_back("b"); });
    // Both tasks are due at 10 and again at 20. A repeating task goes back behind the other after
    // each run, so the order is a, b, a, b and not a, a, b, b.
    tickAfter(20);
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(TimeTaskManagerTest, ThrowingActionLeavesTickAndIsAlreadyDequeued) {
    int failedRuns = 0, behind = 0, failingRepeats = 0;
    sched->AddTimer(10, 0, [&] {
        ++failedRuns;
        throw std::runtime_error("task failed");
    });
    sched->AddTimer(10, 0, [&] { ++behind; });
    sched->AddTimer(10, 40, [&] {
        ++failingRepeats;
        throw std::runtime_error("repeat failed");
    });

    EXPECT_THROW(tickAfter(10), std::runtime_error);
    EXPECT_EQ(behind, 0) << "the tick stops at the failure";
    // No time has passed, but the tasks left in the queue are still due: the second one-shot runs,
    // then the repeating task throws its first error.
    EXPECT_THROW(sched->Tick(), std::runtime_error);
    EXPECT_EQ(failedRuns, 1) << "the failed one-shot was removed before it ran";
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(failingRepeats, 1);

    // The repeating task ran for its due time of 10 and comes again 40 later: nothing happens at
    // 49 ms, and it throws again at 50.
    tickAfter(39);
    EXPECT_EQ(failingRepeats, 1);
    EXPECT_THROW(tickAfter(1), std::runtime_error);
    EXPECT_EQ(failingRepeats, 2) << "a failed repeating task was queued again";
}

// The 32-bit millisecond clock wraps after about 49.7 days; tasks keep their order across it.
TEST_F(TimeTaskManagerTest, TasksStayInOrderAcrossTheClockWrap) {
    // Worked out in 64 bits, because 2^32 itself does not fit the clock's type.
    const std::uint64_t toWrap = (std::uint64_t{1} << 32) - TimeTaskManager::CurrentTick();
    tickAfter(static_cast<double>(toWrap) - 100.0);
    ASSERT_EQ(TimeTaskManager::CurrentTick(), 0u - 100u);

    int beats = 0;
    // Due 200 ms on, which is clock value 100 after the wrap. A plain comparison would find 100
    // smaller than the present value near 2^32 and run the task at once.
    sched->AddTimer(200, 0, [&] { runs.push_back("once"); });
    tickAfter(10);
    EXPECT_TRUE(runs.empty()) << "a task due after the wrap must not run before it";
    tickAfter(150);
    EXPECT_LT(TimeTaskManager::CurrentTick(), 100u);
    EXPECT_TRUE(runs.empty());
    tickAfter(40);
    EXPECT_EQ(runs, (std::vector<std::string>{"once"}));

    // With no delay the first run is due right away, and 500 ms add five more, so six beats in
    // five ticks.
    sched->AddTimer(0, 100, [&] { ++beats; });
    for (int i = 0; i < 5; ++i) tickAfter(100);
    EXPECT_EQ(beats, 6);
}

// Replaces both hooks with ones that note their names, so a test can check their order as well as
// their timing.
class RecordingAppInit : public platform::ComponentOf<RecordingAppInit, gyro::AppInit> {
public:
    // Not owned. It has to be set before the hooks run, which the test does before its first
    // frame.
    std::vector<std::string>* calls = nullptr;
    void LoadPool() override { calls->push_back("LoadPool"); }
    void ToLogin() override { calls->push_back("ToLogin"); }
};

class AppInitTest : public testing_support::TestWorld {};

TEST_F(AppInitTest, CreatesTheSchedulerAndRunsItsHooksTwoSecondsLater) {
    // Removes any earlier scheduler, so that finding one after the first frame proves the
    // component created it.
    TimeTaskManager::Depose();
    std::vector<std::string> calls;
    auto* init = world.createObject("AppInit")->addComponent<RecordingAppInit>();
    init->calls = &calls;

    frames(1, 0.1f);
    EXPECT_TRUE(TimeTaskManager::HasInstance());
    EXPECT_TRUE(init->m_isLoad);
    // 19 frames make 1.9 s, still too early. Three more lead to 2.2 s, which leaves room for
    // rounding in the summed 0.1 s steps.
    frames(18, 0.1f);
    EXPECT_TRUE(calls.empty());
    frames(3, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadPool", "ToLogin"}));
    frames(40, 0.1f);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
