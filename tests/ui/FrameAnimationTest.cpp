// Frame animation, curves, delayed calls and time texts on real frames.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/Bezier.h"
#include "ui/DelayToInvoke.h"
#include "ui/ShowTime.h"
#include "ui/SpriteSequenceAnimation.h"
#include "ui/TimeUtil.h"

namespace {

using platform::GameObject;

// Steps sprite animations, delayed calls and clock texts with chosen frame lengths, and checks
// curves and time formats by plain calls. The animation helper builds an object with an image and
// four frames; after each run of frames a test compares the component's index with the sprite that
// the image really shows, because the two may differ. The delayed calls need an owner that is
// alive, and the clock tests fix the time before they read it.
class FrameAnimation : public testing_support::TestWorld {
protected:
    FrameAnimation() {
        // The four sprites have equal contents but are separate objects, so they can be told apart
        // by pointer.
        for (int i = 0; i < 4; ++i) sprites.push_back(std::make_shared<platform::Sprite>(nullptr, platform::Rect{0, 0, 1, 1}));
    }
    gyro::SpriteSequenceAnimation* animation(bool loop) {
        GameObject* o = world.createObject("Anim");
        // The member follows the newest animation, so shown() reports on the object made last.
        image = o->addComponent<platform::Image>();
        auto* a = o->addComponent<gyro::SpriteSequenceAnimation>();
        a->SpriteFrames = sprites;
        a->Loop = loop;
        return a;
    }
    // Which of the four sprites the image shows; -1 for none.
    int shown() const {
        for (int i = 0; i < 4; ++i)
            if (image->overrideSprite() == sprites[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
    platform::Image* image = nullptr;
};

TEST_F(FrameAnimation, LoopingRunStepsEachThirtiethAndTheImageTakesEverySecondChange) {
    auto* a = animation(true);
    a->Play();
    // Frames a little longer than 1/30 s: one step each.
    const float dt = 1.0f / 30.0f + 0.001f;
    std::vector<int> frameIndex, picture;
    for (int i = 0; i < 8; ++i) {
        frames(1, dt);
        frameIndex.push_back(a->mCurFrame);
        picture.push_back(shown());
    }
    EXPECT_EQ(frameIndex, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    // The image changes on every second step only: step 1 shows sprite 1, step 2 leaves it, step 3
    // shows sprite 3 and step 4 leaves that while the index returns to 0.
    EXPECT_EQ(picture, (std::vector<int>{1, 1, 3, 3, 1, 1, 3, 3}));
    EXPECT_TRUE(a->IsPlaying);

    // Frames shorter than the step time accumulate: two of 1/50 s make one step.
    const int before = a->mCurFrame;
    // One frame of 0.02 s is below the step time of 0.0333 s. Even if the excess of 0.001 s from
    // the eight steps before were carried over, 0.028 s would not be enough.
    frames(1, 0.02f);
    EXPECT_EQ(a->mCurFrame, before);
    frames(1, 0.02f);
    EXPECT_EQ(a->mCurFrame, (before + 1) % 4);
}

TEST_F(FrameAnimation, OneShotRunsCallTheirFinishOnceAndStopInEitherDirection) {
    struct Case {
        bool reverse;
        int stepsToFinish;
    };
    // Both runs begin at frame 0. Forward passes frames 1, 2 and 3 and finishes on the fourth
    // step; backward leaves the range on its first.
    for (const Case c : {Case{false, 4}, Case{true, 1}}) {
        SCOPED_TRACE(c.reverse ? "backward" : "forward");
        auto* a = animation(false);
        int finished = 0;
        if (c.reverse)
            a->PlayReverse([&] { ++finished; });
        else
            a->Play([&] { ++finished; });
        const float dt = 1.0f / 30.0f + 0.001f;
        // For the backward case this runs no frames at all, so the checks show that starting alone
        // does not finish the run.
        frames(c.stepsToFinish - 1, dt);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(a->IsPlaying);
        frames(1, dt);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(a->IsPlaying);
        frames(10, dt);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(FrameAnimation, PauseHoldsTheFrameStopShowsFrameZeroAndBadRatesAreRefused) {
    auto* a = animation(true);
    a->Play();
    const float dt = 1.0f / 30.0f + 0.001f;
    frames(1, dt);
    a->Pause();
    // Five step times pass while paused; the first frame after resuming must go to 2, not catch
    // up.
    frames(5, dt);
    EXPECT_EQ(a->mCurFrame, 1);
    a->Resume();
    frames(1, dt);
    EXPECT_EQ(a->mCurFrame, 2);
    a->Stop();
    EXPECT_FALSE(a->IsPlaying);
    EXPECT_EQ(a->mCurFrame, 0);

    // NAN needs its own case because each ordered comparison with it is false, so a plain test for
    // "zero or less" would let it through.
    for (float bad : {0.0f, -10.0f, NAN}) {
        a->setFPS(bad);
        EXPECT_EQ(a->FPS(), 30.0f);
    }
    EXPECT_TRUE(logged(platform::log::Level::Warn, "frame rate"));
    a->setFPS(10.0f);
    // The step time follows an accepted rate as its inverse: 1 / 10 = 0.1 s.
    EXPECT_FLOAT_EQ(a->FPSTimes, 0.1f);

    // Without frames nothing steps and nothing fails.
    auto* empty = animation(true);
    empty->SpriteFrames.clear();
    empty->Play();
    frames(5, dt);
    EXPECT_EQ(empty->mCurFrame, 0);
}

TEST_F(FrameAnimation, AutoPlayStartsWhenTheObjectIsFirstActive) {
    GameObject* o = world.createObject("Auto");
    // Adding the component to an inactive object leaves time to set its fields before it first
    // wakes.
    o->setActive(false);
    o->addComponent<platform::Image>();
    auto* a = o->addComponent<gyro::SpriteSequenceAnimation>();
    a->AutoPlay = true;
    a->SpriteFrames = sprites;
    o->setActive(true);
    EXPECT_TRUE(a->IsPlaying);
    // The test never sets the image source; the component has found the image on its own object.
    EXPECT_EQ(a->ImageSource.get(), o->getComponent<platform::Image>());
}

TEST(Bezier, CubicEndsAtItsPointsAndFollowsMovedPoints) {
    gyro::Bezier b({0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {10, 0, 2});
    EXPECT_EQ(b.GetPointAtTime(0.0f), glm::vec3(0, 0, 0));
    const glm::vec3 end = b.GetPointAtTime(1.0f);
    EXPECT_NEAR(end.x, 10.0f, 1e-5f);
    EXPECT_NEAR(end.y, 0.0f, 1e-5f);
    EXPECT_NEAR(end.z, 2.0f, 1e-5f);
    // Handles of +3 upward lift the middle of the curve to 3 * 3/4 = 2.25.
    EXPECT_NEAR(b.GetPointAtTime(0.5f).y, 2.25f, 1e-5f);
    // The coefficients follow a moved end point.
    b.p3 = {20, 0, 0};
    // Coefficients kept from the earlier calls would still end at 10.
    EXPECT_NEAR(b.GetPointAtTime(1.0f).x, 20.0f, 1e-4f);
}

TEST(Bezier, QuadraticUsesTheAbsoluteControlPointAndFlattensZ) {
    const gyro::Bezier b({0, 0, 5}, {5, 10, 5}, {0, 0, 0}, {10, 0, 5});
    struct Case {
        float timer;
        glm::vec3 want;
    };
    // Half way through a duration of 2 the weights are 1/4, 1/2 and 1/4, so x is 5/2 + 10/4 = 5
    // and y is 10/2 = 5. The points lie at z 5, yet the result has z 0.
    for (const Case c : {Case{0, {0, 0, 0}}, Case{1, {5, 5, 0}}, Case{2, {10, 0, 0}}}) {
        const glm::vec3 p = b.BezierCurve(c.timer, 2.0f);
        EXPECT_NEAR(p.x, c.want.x, 1e-5f);
        EXPECT_NEAR(p.y, c.want.y, 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
    }
    // A duration of zero gives the end point instead of dividing by zero.
    EXPECT_EQ(b.BezierCurve(1.0f, 0.0f), glm::vec3(10, 0, 0));
}

class DelayedCall : public testing_support::TestWorld {};

TEST_F(DelayedCall, RunsOnceAfterItsDelayAndNotAfterItsOwnerIsGone) {
    GameObject* o = world.createObject("Owner");
    // Any component able to run routines would do as the owner; what this one displays plays no
    // part here.
    auto* owner = o->addComponent<gyro::ShowTime>();
    int calls = 0;
    owner->startRoutine(gyro::DelayToInvoke::DelayToInvokeDo([&] { ++calls; }, 0.5f));
    frames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(calls, 0);
    frames(10, 0.02f);
    EXPECT_EQ(calls, 1);
    frames(50, 0.02f);
    EXPECT_EQ(calls, 1);

    owner->startRoutine(gyro::DelayToInvoke::DelayToInvokeDo([&] { ++calls; }, 0.5f));
    // The owner goes before the half second is over. The full second run afterwards would have
    // shown a call that outlived it.
    world.destroy(o);
    frames(50, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCall, ShowTimeWritesTheLocalClockToItsOwnText) {
    GameObject* o = world.createObject("Clock");
    auto* label = o->addComponent<platform::Text>();
    o->addComponent<gyro::ShowTime>();
    // 13:05 local time on some day.
    std::tm t{};
    // tm counts years from 1900 and months from 0. The -1 lets mktime work out daylight saving, so
    // the result reads 13:05 in the machine's own time zone; the 30 seconds do not appear in the
    // text.
    t.tm_year = 126, t.tm_mon = 3, t.tm_mday = 2, t.tm_hour = 13, t.tm_min = 5, t.tm_sec = 30, t.tm_isdst = -1;
    platform::Clock::setFixed(static_cast<double>(std::mktime(&t)));
    frames(1);
    EXPECT_EQ(label->text(), "13:05");
}

TEST(TimeUtil, DurationTexts) {
    struct Case {
        std::int64_t seconds;
        const char* full;
        const char* spaced;
    };
    // The first format splits off days, so 90061 s reads "1d 01:01:01", while the second keeps
    // counting hours and reads 25. The second also leaves out hours below one hour, and both treat
    // a negative duration as zero.
    const Case cases[] = {
        {0, "00:00:00", "00 : 00"},         {61, "00:01:01", "01 : 01"},         {3599, "00:59:59", "59 : 59"},
        {3661, "01:01:01", "01 : 01 : 01"}, {86399, "23:59:59", "23 : 59 : 59"}, {86400 + 3661, "1d 01:01:01", "25 : 01 : 01"},
        {-5, "00:00:00", "00 : 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(gyro::TimeUtil::GetSecondString(c.seconds), c.full);
        EXPECT_EQ(gyro::TimeUtil::GetSecondStrings(c.seconds), c.spaced);
    }
}

class TimeStamps : public testing_support::TestWorld {};

TEST_F(TimeStamps, SecondsAndMillisecondsComeFromOneClockAndDatesAreLocal) {
    // A quarter of a second is exact in binary, so the milliseconds can be compared without a
    // tolerance.
    platform::Clock::setFixed(1700000000.25);
    EXPECT_EQ(gyro::TimeUtil::GetTimeStamp(true), 1700000000);
    EXPECT_EQ(gyro::TimeUtil::GetTimeStamp(false), 1700000000250);

    std::tm t{};
    // Noon keeps the time far from a change of date, and the leap day checks a date that exists
    // only in some years.
    t.tm_year = 124, t.tm_mon = 1, t.tm_mday = 29, t.tm_hour = 12, t.tm_isdst = -1;
    EXPECT_EQ(gyro::TimeUtil::NormalizeTimpstamp0(static_cast<std::int64_t>(std::mktime(&t))), "2024-02-29");
}

}  // namespace
