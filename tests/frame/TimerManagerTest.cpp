/*
 * Tests a timer that measures whole seconds on the wall clock and acts only when Update is called.
 * The fixture fixes the clock at chosen offsets from one start time, so no real time passes. A
 * test therefore moves the clock first, then calls Update, and then reads the state.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/TimerManager.h"
#include "platform/core/Time.h"

namespace {

using gyro::TimerManager;

class TimerManagerTest : public ::testing::Test {
protected:
    TimerManagerTest() { at(0); }
    ~TimerManagerTest() override { platform::Clock::set(nullptr); }
    void at(double secondsAfterStart) { platform::Clock::setFixed(kStart + secondsAfterStart); }

    static constexpr double kStart = 1'766'000'000.0;
};

TEST_F(TimerManagerTest, CountdownEndsAtFirstUpdateStrictlyAfterItsLength) {
    std::vector<std::string> calls;
    TimerManager timer(3, true, {std::string("arg")});
    timer.OnFinished = [&] { calls.push_back("finished"); };
    timer.onTimerOver = [&](const std::vector<std::any>& args) {
        calls.push_back("over:" + std::any_cast<std::string>(args.at(0)));
    };
    timer.Start();

    struct Step {
        double t;
        bool running;
        std::int64_t left;
    };
    // Elapsed time counts in whole seconds and must exceed the length of 3: at 3.9 it is still 3,
    // with 0 left, and at 4.0 the countdown ends.
    const Step steps[] = {{1.0, true, 2}, {2.5, true, 1}, {3.9, true, 0}, {4.0, false, 0}, {9.0, false, 0}};
    for (const Step& s : steps) {
        at(s.t);
        timer.Update();
        // IsTimeFinished is true while the timer runs and false once it has ended, and
        // GetElapsedTime gives the seconds left.
        EXPECT_EQ(timer.IsTimeFinished(), s.running) << "t=" << s.t;
        EXPECT_EQ(timer.GetElapsedTime(), s.left) << "t=" << s.t;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"finished", "over:arg"}));
}

TEST_F(TimerManagerTest, OnlyARunningCountdownEnds) {
    struct Case {
        const char* what;
        bool countdown;
        bool started;
    };
    // A timer that is not a countdown goes on running past its length and never reports an end.
    const Case cases[] = {{"never started", true, false}, {"not a countdown", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(0);
        int finished = 0;
        TimerManager timer(2, c.countdown);
        timer.OnFinished = [&] { ++finished; };
        if (c.started) timer.Start();
        at(10);
        timer.Update();
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(timer.IsTimeFinished(), c.started);
    }
}

TEST_F(TimerManagerTest, StoppedCountdownHoldsAndRestartBeginsAgain) {
    int finished = 0;
    TimerManager timer(5, true);
    timer.OnFinished = [&] { ++finished; };
    timer.Start();
    at(2);
    timer.Update();
    timer.Stop();
    at(20);
    timer.Update();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(timer.GetElapsedTime(), 0);

    // Starts a new count of 4 s from t=20 without a call to Start: 1 s is left at 23, and at 25
    // the elapsed 5 exceed 4.
    timer.ResetTriggerTime(4);
    at(23);
    timer.Update();
    EXPECT_EQ(timer.GetElapsedTime(), 1);
    at(25);
    timer.Update();
    EXPECT_EQ(finished, 1);
}

}  // namespace
