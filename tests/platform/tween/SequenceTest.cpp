/*
 * Checks sequences, which lay tweens, waits and callbacks out on one timeline and play them as a
 * single tween. Steps are added by append, join or insert before the first frame runs; after that
 * the world is stepped and positions, callback order and completion are compared with the timeline
 * worked out by hand. The later tests cover nesting, the death of targets, and steps that a
 * sequence refuses or alters. Most step lengths are multiples of 0.25 s, which binary floats hold
 * exactly, so frame ends fall right on the step borders.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace {

namespace tw = platform::tween;
using platform::GameObject;
using platform::log::Level;
using tw::Ease;

class SequenceTest : public testing_support::TestWorld {
protected:
    GameObject* make(const char* name = "box") { return world.createObject(name); }
    static float x(GameObject* o) { return o->transform().localPosition().x; }
    static float y(GameObject* o) { return o->transform().localPosition().y; }
};

struct At {
    // Seconds since the sequence began, not since the previous point.
    float time;
    float x;
};

// The hand hint: to 200 and then to -200, looping; each loop starts again from the start.
TEST_F(SequenceTest, AppendedStepsPlayInTurnAndLoopsRestartFromTheStart) {
    GameObject* o = make();
    tw::sequence(*o)
        .append(tw::moveLocalX(o->transform(), 200.0f, 1.0f).ease(Ease::Linear))
        .append(tw::moveLocalX(o->transform(), -200.0f, 1.0f).ease(Ease::Linear))
        .loops(tw::kForever);
    // One loop lasts 2 s. The second step sets out from where the first ended, so 1.75 s into a
    // loop x is 200 - 400 * 0.75 = -100.
    const At points[] = {{0.5f, 100}, {1.0f, 200}, {1.5f, 0}, {2.0f, 0 /*restarted*/}, {2.5f, 100}, {3.75f, -100}, {4.25f, 50}};
    float now = 0.0f;
    for (const At& p : points) {
        // Runs just the frames between two points. The times are multiples of 0.25, so the cast
        // cuts nothing off.
        frames(static_cast<int>((p.time - now) / 0.25f), 0.25f);
        now = p.time;
        EXPECT_NEAR(x(o), p.x, 1e-3f) << "at " << p.time;
    }
}

TEST_F(SequenceTest, JoinRunsWithThePreviousAndTheLongerSetsTheLength) {
    GameObject* o = make();
    int done = 0;
    tw::sequence(*o)
        .append(tw::moveLocalX(o->transform(), 10.0f, 1.0f).ease(Ease::Linear))
        .join(tw::scale(o->transform(), 3.0f, 2.0f).ease(Ease::Linear))
        .append(tw::moveLocalY(o->transform(), 5.0f, 1.0f).ease(Ease::Linear))
        .onComplete([&] { ++done; });
    frames(2, 0.25f);
    EXPECT_NEAR(x(o), 5.0f, 1e-4f);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-4f);
    frames(6, 0.25f);  // 2 s: the scale ends; the y move appended after it starts only now
    EXPECT_EQ(o->transform().localScale().x, 3.0f);
    // The first move has been over for a second by now, yet y has not stirred: an appended step
    // waits for the longest of the parts joined before it.
    EXPECT_EQ(y(o), 0.0f);
    frames(2, 0.25f);
    EXPECT_NEAR(y(o), 2.5f, 1e-4f);
    EXPECT_EQ(done, 0);
    frames(2, 0.25f);
    EXPECT_EQ(y(o), 5.0f);
    EXPECT_EQ(done, 1);
}

// The floating score label: move up and fade together from 0.2 s, then remove the label.
TEST_F(SequenceTest, InsertedPartsStartAtTheirTimeAndACallbackFollowsThem) {
    GameObject* label = make("label");
    float alpha = 1.0f;
    // A negative time stands for a callback that has not run yet.
    double removedAt = -1.0;
    tw::sequence(*label)
        .insert(0.2f, tw::moveLocalY(label->transform(), 50.0f, 1.0f).relative().ease(Ease::Linear))
        .insert(0.2f, tw::to(
                          *label, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)
                          .ease(Ease::Linear))
        .appendCallback([&] {
            removedAt = platform::Time::time();
            // The callback destroys the sequence's own target while the sequence is still being
            // played, which must be allowed.
            platform::destroy(label);
        });
    frames(8, 0.1f);  // 0.8 s: 0.6 s into both parts
    EXPECT_NEAR(y(label), 30.0f, 1e-3f);
    EXPECT_NEAR(alpha, 0.4f, 1e-4f);
    EXPECT_LT(removedAt, 0.0);
    frames(5, 0.1f);
    // Both parts end at 0.2 + 1.0 = 1.2 s. The callback runs in the frame that reaches this time,
    // so it may come up to one frame of 0.1 s late; the rest of the tolerance is for rounding.
    EXPECT_NEAR(removedAt, 1.2, 0.1001);
    EXPECT_EQ(world.find("label"), nullptr);
    EXPECT_EQ(tw::TweenService::of(world).activeCount(), 0u);
}

// The revived ball's blink: hide, wait, show, wait, eleven times; a long frame skips no step.
TEST_F(SequenceTest, IntervalsAndCallbacksRepeatWithEveryLoop) {
    // A loop lasts 0.2 s, so a frame of 0.3 s covers one and a half loops and must run several
    // callbacks, in order.
    for (float dt : {1.0f / 60.0f, 0.3f}) {
        SCOPED_TRACE(dt);
        GameObject* ball = make("ball");
        std::string steps;
        bool done = false;
        tw::sequence(*ball)
            .appendCallback([&] { steps += 'h'; })
            .appendInterval(0.1f)
            .appendCallback([&] { steps += 's'; })
            .appendInterval(0.1f)
            .loops(11)
            .onComplete([&] { done = true; });
        // Eleven loops take 2.2 s. The count aims at 2.3 s and adds a frame for the part the cast
        // drops: with 0.3 s frames that is 7 + 1 = 8 frames, or 2.4 s.
        frames(static_cast<int>(2.3f / dt) + 1, dt);
        std::string expected;
        for (int i = 0; i < 11; ++i) expected += "hs";
        EXPECT_EQ(steps, expected);
        EXPECT_TRUE(done);
        platform::destroyImmediate(ball);
    }
}

TEST_F(SequenceTest, ItsEaseBendsTheWholeTimelineOverTheStepsOwnEases) {
    // The sequence's ease turns elapsed time into a point on the timeline, and the step found
    // there then applies its own ease. Linear steps leave the outer ease as the one bend in the
    // result.
    GameObject* o = make();
    tw::sequence(*o)
        .append(tw::moveLocalX(o->transform(), 100.0f, 1.0f).ease(Ease::Linear))
        .append(tw::moveLocalX(o->transform(), 200.0f, 1.0f).ease(Ease::Linear))
        .ease(Ease::InQuad);
    frames(4, 0.25f);  // half of 2 s, eased: a quarter of the timeline
    EXPECT_NEAR(x(o), 50.0f, 1e-3f);
    frames(2, 0.25f);  // 1.5 s: 0.5625 of the way, 1.125 s on the timeline
    EXPECT_NEAR(x(o), 112.5f, 1e-3f);
    frames(2, 0.25f);
    EXPECT_EQ(x(o), 200.0f);
}

// An elastic timeline runs past the second step's start and back again many times; each
// frame must show what that point of the timeline shows, whichever way it came.
TEST_F(SequenceTest, ATimelineEasedBackAndForthShowsEachPointConsistently) {
    GameObject* o = make();
    tw::sequence(*o)
        .append(tw::moveLocalX(o->transform(), 100.0f, 1.0f).ease(Ease::Linear))
        .append(tw::moveLocalX(o->transform(), 0.0f, 1.0f).ease(Ease::Linear))
        .ease(Ease::OutElastic);
    for (int frame = 1; frame <= 128; ++frame) {
        // A step of 1/64 s is exact in binary, so after each frame the elapsed share is frame /
        // 128 without drift.
        frames(1, 1.0f / 64.0f);
        // The ease overshoots 1, but the timeline ends at 2 s, hence the cap. At frame 64 the ease
        // gives 1.015625, so 2.03 is cut to 2 and x is back at 0.
        const double tau = std::min(2.0, 2.0 * tw::evaluate(Ease::OutElastic, frame / 128.0));
        // Up to 100 in the first second and down again in the second. When the time runs back
        // across the border, the first step must take over x again.
        const double expected = tau <= 1.0 ? 100.0 * tau : 100.0 * (2.0 - tau);
        ASSERT_NEAR(x(o), expected, 1e-3) << "frame " << frame;
    }
}

// The obstacle swing: +50, -50, -50, +50 added in turn, then again.
TEST_F(SequenceTest, AddedTurnsInASequenceSwingAndComeBack) {
    GameObject* o = make();
    auto seq = tw::sequence(*o);
    // The four turns sum to zero, so the end of one loop meets the start of the next without a
    // jump.
    for (float step : {50.0f, -50.0f, -50.0f, 50.0f})
        seq.append(tw::rotateLocal(o->transform(), {0, 0, step}, 1.0f, tw::RotateMode::Add).ease(Ease::Linear));
    seq.loops(tw::kForever);
    const float expected[] = {50, 0, -50, 0, 50, 0};
    for (float z : expected) {
        frames(4, 0.25f);
        EXPECT_NEAR(o->transform().localEulerAngles().z, z, 1e-3f);
    }
}

TEST_F(SequenceTest, NestedCompletionCallbacksAndSequencesInSequences) {
    GameObject* o = make();
    std::vector<std::string> order;
    // The inner sequence is built on its own and then handed to the outer one, which plays it as
    // one step of 0.5 s.
    auto inner = tw::sequence(*o)
                     .append(tw::moveLocalX(o->transform(), 1.0f, 0.5f).onComplete([&] { order.push_back("x"); }))
                     .appendCallback([&] { order.push_back("inner end"); });
    tw::sequence(*o)
        .append(inner)
        .append(tw::moveLocalY(o->transform(), 1.0f, 0.5f).onComplete([&] { order.push_back("y"); }))
        .loops(2)
        .onComplete([&] { order.push_back("outer"); });
    frames(10, 0.25f);
    // The callbacks of nested parts run again in each loop of the outer sequence, while its own
    // completion runs once, after both loops. Where a step ends and a callback follows at the same
    // moment, the step's completion comes first.
    const std::vector<std::string> expected = {"x", "inner end", "y", "x", "inner end", "y", "outer"};
    EXPECT_EQ(order, expected);
}

TEST_F(SequenceTest, ASequenceDiesWithItsTargetAndOutlivesAStepsTarget) {
    GameObject* holder = make("holder");
    GameObject* step = make("step");
    int lateCalls = 0, stepCalls = 0;
    // This sequence belongs to the holder but moves another object, so the loss of that object
    // ends the step and not the sequence.
    tw::sequence(*holder).append(tw::moveLocalX(step->transform(), 5.0f, 1.0f)).appendCallback([&] { ++stepCalls; });
    auto doomed = tw::sequence(*step).appendInterval(1.0f).appendCallback([&] { ++lateCalls; });
    frames(2, 0.25f);
    // Destroyed at 0.5 s, before either callback is due at 1.0 s. The four frames that follow go
    // past that time, so a callback still alive would have run.
    platform::destroy(step);
    frames(4, 0.25f);
    EXPECT_FALSE(doomed.isActive());
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(stepCalls, 1) << "the step's object is gone, the holder's sequence goes on";
}

// A jump of duration 0 shown at once is taken back when it joins a sequence, so the
// sequence turns by it once, not twice.
TEST_F(SequenceTest, AnInstantTweenPutInASequenceActsOnlyThere) {
    GameObject* o = make();
    auto jump = tw::rotateLocal(o->transform(), {0, 0, 90}, 0.0f, tw::RotateMode::Add);
    EXPECT_EQ(o->transform().localEulerAngles().z, 90.0f);
    tw::sequence(*o).appendInterval(0.5f).append(jump);
    EXPECT_EQ(o->transform().localEulerAngles().z, 0.0f);
    frames(1, 0.25f);
    EXPECT_EQ(o->transform().localEulerAngles().z, 0.0f);
    // The first of these frames reaches the jump at 0.5 s; the second shows that it does not turn
    // the object again.
    frames(2, 0.25f);
    EXPECT_EQ(o->transform().localEulerAngles().z, 90.0f);
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedWithAWarning) {
    GameObject* o = make();
    auto ran = tw::moveLocalX(o->transform(), 1.0f, 1.0f);
    auto forever = tw::moveLocalY(o->transform(), 1.0f, 0.5f).ease(Ease::Linear).loops(tw::kForever);
    // The endless step is taken in despite the warning, but plays a single time: a step without an
    // end would leave the sequence without a length.
    auto seq = tw::sequence(*o).append(forever);
    EXPECT_TRUE(logged(Level::Warn, "cannot loop forever"));
    // From the first frame on, the sequence is running and its layout is fixed.
    frames(1, 0.25f);
    seq.append(tw::scale(o->transform(), 2.0f, 1.0f));
    EXPECT_TRUE(logged(Level::Warn, "already running"));
    auto late = tw::sequence(*o);
    // This tween has played for 0.25 s by itself. A sequence takes over only tweens that have not
    // begun.
    late.append(ran);
    EXPECT_TRUE(logged(Level::Warn, "already run"));
    late.append(late);
    EXPECT_TRUE(logged(Level::Warn, "cannot contain itself"));
    // With no duration it ends in the next frame, so the handle is already dead when it is
    // appended.
    auto gone = tw::moveLocalZ(o->transform(), 1.0f, 0.0f);
    frames(1, 0.25f);
    tw::sequence(*o).append(gone);
    EXPECT_TRUE(logged(Level::Warn, "already finished or died"));
    EXPECT_TRUE(ran.isActive()) << "a refused tween keeps running on its own";
    frames(4, 0.25f);
    EXPECT_EQ(y(o), 1.0f) << "the forever step played once";
    EXPECT_FALSE(seq.isActive());
}

}  // namespace
