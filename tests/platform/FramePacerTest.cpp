// The window loop's frame pacer on a fake clock: it sleeps out the rest of each period, never
// bursts after a late frame, and picks the rate asked for, the display's or 60.

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FramePacer.h"

namespace {

using platform::FramePacer;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Checks how the pacer picks a rate and how long it sleeps, without any real waiting. The pacer
// gets two callbacks: one reads a local time point, the other records the sleep asked for and
// moves that time point on. A test adds a frame's work to the time, calls waitForNextFrame() and
// compares the recorded sleep. The time moves by nothing else, so the results do not depend on the
// machine.
TEST(FramePacer, RateIsTheOneAskedForElseTheDisplaysElse60) {
    struct Case {
        int asked, displayHz, expected;
    };
    for (const Case& c :
         {Case{0, 0, 60}, Case{0, 144, 144}, Case{0, 75, 75}, Case{30, 144, 30}, Case{240, 0, 240}, Case{0, -1, 60}}) {
        EXPECT_EQ(FramePacer::frameRate(c.asked, c.displayHz), c.expected) << c.asked << " asked, display " << c.displayHz;
    }
}

TEST(FramePacer, SleepsOutEachPeriodAndStartsAfreshAfterALateFrame) {
    // Each case: the work of each frame in milliseconds; the expected sleep after it.
    struct Case {
        const char* name;
        int fps;
        std::vector<double> workMs;
        std::vector<double> sleepMs;
    };
    // At 50 fps the period is 20 ms. In the second case the first frame ends at 20, and the 45 ms
    // of work ends at 65, past the deadline of 40, so there is no sleep. The next period counts
    // from 65: 2 ms of work leaves 18. Keeping the old deadlines would give 0 there, a burst to
    // catch up.
    const std::vector<Case> cases = {
        {"short frames sleep the rest of the period", 50, {2, 5, 19}, {18, 15, 1}},
        {"a frame longer than the period does not sleep", 50, {2, 45, 2}, {18, 0, 18}},
        {"after a stall the next frames are not squeezed together", 50, {100, 1, 1}, {0, 19, 19}},
        {"a rate of 100 gives periods of 10 ms", 100, {4, 4}, {6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both callbacks hold this by reference, so it has to be declared before the pacer and
        // outlive it.
        Clock::time_point t{};
        std::vector<double> slept;
        FramePacer pacer(
            c.fps, [&] { return t; },
            [&](Clock::duration d) {
                slept.push_back(std::chrono::duration<double, std::milli>(d).count());
                t += d;
            });
        for (double work : c.workMs) {
            const std::size_t before = slept.size();
            t += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(work));
            pacer.waitForNextFrame();
            // A late frame makes no sleep call, so a zero is added to keep one entry per frame, in
            // step with sleepMs.
            if (slept.size() == before) slept.push_back(0.0);
        }
        ASSERT_EQ(slept.size(), c.sleepMs.size());
        for (std::size_t i = 0; i < slept.size(); ++i) EXPECT_NEAR(slept[i], c.sleepMs[i], 1e-3) << "frame " << i;
    }
}

TEST(FramePacer, HoldsALongRunToTheRate) {
    Clock::time_point t{};
    FramePacer pacer(
        60, [&] { return t; }, [&](Clock::duration d) { t += d; });
    for (int i = 0; i < 600; ++i) {
        t += 1ms;  // a frame that would otherwise run at 1000 fps
        pacer.waitForNextFrame();
    }
    // 600 frames at 60 per second make 10 s, with one period of slack. The work of 1 ms must be
    // absorbed by the sleep; added on top it would give 10.6 s.
    EXPECT_NEAR(std::chrono::duration<double>(t.time_since_epoch()).count(), 10.0, 1.0 / 60.0);
}

}  // namespace

TEST(FramePacer, ANewRateHoldsFromTheNextFrameAndNoCapNeverSleeps) {
    Clock::time_point t{};
    std::vector<double> slept;
    FramePacer pacer(
        50, [&] { return t; },
        [&](Clock::duration d) {
            slept.push_back(std::chrono::duration<double, std::milli>(d).count());
            t += d;
        });
    auto frame = [&](double workMs) {
        t += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(workMs));
        const std::size_t before = slept.size();
        pacer.waitForNextFrame();
        return slept.size() == before ? 0.0 : slept.back();
    };
    EXPECT_NEAR(frame(5), 15.0, 1e-3);
    pacer.setFrameRate(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(1), 0.0) << "uncapped frame " << i;
    // The new period counts from the end of the last uncapped frame, at 23 ms. Work of 4 ms ends
    // at 27 and the sleep of 6 reaches 33. Counting from the last sleep, which ended at 20, would
    // leave just 3.
    pacer.setFrameRate(100);
    EXPECT_NEAR(frame(4), 6.0, 1e-3);
    EXPECT_NEAR(frame(4), 6.0, 1e-3);
}
