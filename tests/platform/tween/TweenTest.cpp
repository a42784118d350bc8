/*
 * Checks single tweens: how they follow game time, where they take their start value, when they
 * complete and what ends them. Each test makes tweens on objects of a test world, sets options by
 * chaining on the returned handle, and steps whole frames before reading the transform back. An
 * option may come after a tween has already shown a value, as with a duration of zero, and some
 * tests look at just that order. The world's tween service is asked for its count of active tweens
 * to show that finished ones are dropped.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenService.h"
#include "support/TestWorld.h"

namespace {

namespace tw = platform::tween;
using platform::GameObject;
using platform::log::Level;
using tw::Ease;

class TweenTest : public testing_support::TestWorld {
protected:
    GameObject* make(const char* name = "box") { return world.createObject(name); }
    float x(GameObject* o) const { return o->transform().localPosition().x; }
    // The service is looked up from the test's own world, so the counts concern the tweens made
    // there.
    tw::TweenService& service() { return tw::TweenService::of(world); }
};

TEST_F(TweenTest, LinearMoveFollowsGameTimeAndStopsAtItsEnd) {
    GameObject* o = make();
    o->transform().setLocalPosition({1, 2, 3});
    tw::moveLocal(o->transform(), {5, 2, -1}, 1.0f).ease(Ease::Linear);
    frames(1, 0.25f);
    // A quarter of the way from 1 to 5 is 2, and z goes from 3 to -1 and so also reads 2.
    EXPECT_NEAR(x(o), 2.0f, 1e-5);
    EXPECT_NEAR(o->transform().localPosition().z, 2.0f, 1e-5);
    frames(3, 0.25f);
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(5, 2, -1));
    EXPECT_EQ(service().activeCount(), 0u);
    // Moving the object by hand exposes a tween that goes on writing its end value.
    o->transform().setLocalPosition({0, 0, 0});
    frames(2, 0.25f);
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(0, 0, 0)) << "a finished tween no longer writes";
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    GameObject* o = make();
    tw::moveLocalX(o->transform(), 100.0f, 1.0f);
    frames(2, 0.25f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75.
    EXPECT_NEAR(x(o), 75.0f, 1e-4);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweens) {
    GameObject* o = make();
    tw::moveLocalX(o->transform(), 100.0f, 1.0f).ease(Ease::Linear);
    frames(1, 0.25f);
    platform::Time::setTimeScale(0.0f);
    frames(4, 0.25f);
    EXPECT_NEAR(x(o), 25.0f, 1e-4);
    // The tween goes on from 25 and does not make up for the second that passed while time stood
    // still.
    platform::Time::setTimeScale(1.0f);
    frames(1, 0.25f);
    EXPECT_NEAR(x(o), 50.0f, 1e-4);
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOthers) {
    GameObject* o = make();
    tw::moveLocalY(o->transform(), 10.0f, 1.0f).ease(Ease::Linear);
    for (int i = 1; i <= 4; ++i) {
        // The position is read afresh each time, so the tween's y is kept. The tween in turn must
        // write back the x it finds: if it restored the x from its start, the four steps would be
        // lost.
        glm::vec3 p = o->transform().localPosition();
        p.x += 1.0f;  // someone else moves x meanwhile
        o->transform().setLocalPosition(p);
        frames(1, 0.25f);
    }
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(4, 10, 0));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStartValue) {
    GameObject* o = make();
    o->transform().setLocalPosition({0, 10, 0});
    tw::moveLocalY(o->transform(), 50.0f, 1.0f).relative();
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 60.0f);
}

// The start value is read when the delay is over, not when the tween is made.
TEST_F(TweenTest, DelayHoldsTheTweenAndItStartsFromTheValueThen) {
    GameObject* o = make();
    tw::moveLocalX(o->transform(), 10.0f, 1.0f).ease(Ease::Linear).delay(0.5f);
    frames(1, 0.25f);
    // Moved during the delay: the tween must set out from 4, which puts its midpoint at (4 + 10) /
    // 2 = 7.
    o->transform().setLocalPosition({4, 0, 0});
    frames(1, 0.25f);
    EXPECT_EQ(x(o), 4.0f);
    frames(2, 0.25f);
    EXPECT_NEAR(x(o), 7.0f, 1e-5);
    frames(2, 0.25f);
    EXPECT_EQ(x(o), 10.0f);
}

struct LoopCase {
    // Zero loops play once, as the last case shows; kForever never completes.
    int loops;
    float at;  // seconds after the start
    float expectedX;
    int completions;
};

TEST_F(TweenTest, LoopsRestartFromTheStartAndCompleteOnceAtTheEnd) {
    // At 2.75 s the third loop is three quarters through, so x is 7.5. At exactly 3.0 s the end
    // value stays and x does not restart at 0, and at 5.0 s there is still just one completion.
    const LoopCase cases[] = {
        {3, 0.5f, 5.0f, 0},  {3, 1.5f, 5.0f, 0},  {3, 2.75f, 7.5f, 0},
        {3, 3.0f, 10.0f, 1}, {3, 5.0f, 10.0f, 1}, {tw::kForever, 7.25f, 2.5f, 0},
        {0, 1.0f, 10.0f, 1},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " at " << c.at);
        GameObject* o = make();
        int completions = 0;
        tw::moveLocalX(o->transform(), 10.0f, 1.0f).ease(Ease::Linear).loops(c.loops).onComplete([&] { ++completions; });
        frames(static_cast<int>(c.at / 0.25f), 0.25f);
        EXPECT_NEAR(x(o), c.expectedX, 1e-4);
        EXPECT_EQ(completions, c.completions);
        platform::destroyImmediate(o);
    }
}

TEST_F(TweenTest, CompletionFiresInTheFrameTheEndIsReached) {
    GameObject* o = make();
    std::vector<float> seenAtCompletion;
    // The callback records the scale it sees, which shows that the end value is written before the
    // callback runs.
    tw::scale(o->transform(), 2.0f, 0.5f).onComplete([&] { seenAtCompletion.push_back(o->transform().localScale().x); });
    frames(1, 0.25f);
    EXPECT_TRUE(seenAtCompletion.empty());
    frames(1, 0.25f);
    EXPECT_EQ(seenAtCompletion, std::vector<float>{2.0f});
    frames(3, 0.25f);
    EXPECT_EQ(seenAtCompletion.size(), 1u);
}

TEST_F(TweenTest, KillStopsWithoutCallbackAndKillCompleteJumpsToTheEnd) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    int doneA = 0, doneB = 0;
    auto ta = tw::moveLocalX(a->transform(), 10.0f, 1.0f).ease(Ease::Linear).onComplete([&] { ++doneA; });
    auto tb = tw::moveLocalX(b->transform(), 10.0f, 1.0f).ease(Ease::Linear).onComplete([&] { ++doneB; });
    frames(1, 0.25f);
    ta.kill();
    // The jump to the end and the completion callback both happen inside this call, so they are
    // checked before another frame runs.
    tb.kill(true);
    EXPECT_FALSE(ta.isActive());
    EXPECT_FALSE(tb.isActive());
    EXPECT_EQ(x(b), 10.0f);
    EXPECT_EQ(doneB, 1);
    frames(4, 0.25f);
    EXPECT_NEAR(x(a), 2.5f, 1e-5);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    ta.kill();  // a dead handle is harmless
    // Setting options through a dead handle does nothing either, and the calls can still be
    // chained.
    ta.ease(Ease::InQuad).loops(2);
}

TEST_F(TweenTest, DurationZeroShowsItsEndValueAtOnce) {
    GameObject* o = make();
    int done = 0;
    // The value shows at once, but completion waits for a frame. Otherwise a callback chained on
    // after the tween is made would come too late.
    tw::scale(o->transform(), glm::vec3(0.0f), 0.0f).onComplete([&] { ++done; });
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f)) << "before any frame";
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(service().activeCount(), 0u);
}

TEST_F(TweenTest, DurationZeroWithADelayOrARelativeEndIsAppliedOnce) {
    GameObject* o = make();
    o->transform().setLocalPosition({1, 0, 0});
    // relative() is chained on after the jump is made, so the offset must still count from the
    // original 1: 1 + 5 = 6, and not 10 from a jump already shown at 5.
    tw::moveLocalX(o->transform(), 5.0f, 0.0f).relative();
    EXPECT_EQ(x(o), 6.0f);
    // Without the delay x would go to 0 right away. The wait also shows that the first jump does
    // not act a second time, which would make x 11.
    tw::moveLocalX(o->transform(), 0.0f, 0.0f).delay(0.5f);
    EXPECT_EQ(x(o), 6.0f) << "a delayed jump waits";
    frames(1, 0.25f);
    EXPECT_EQ(x(o), 6.0f);
    frames(1, 0.25f);
    EXPECT_EQ(x(o), 0.0f);
}

TEST_F(TweenTest, BadDurationsAndDelaysAreLoggedAndMadeSafe) {
    GameObject* o = make();
    // A negative duration is treated as zero, so the end value shows at once.
    tw::moveLocalX(o->transform(), 3.0f, -1.0f);
    EXPECT_TRUE(logged(Level::Warn, "duration -1"));
    EXPECT_EQ(x(o), 3.0f);
    // A delay that is not a number counts as none: half a second later y is half way.
    tw::moveLocalY(o->transform(), 3.0f, 1.0f).ease(Ease::Linear).delay(std::nanf(""));
    EXPECT_TRUE(logged(Level::Warn, "delay nan"));
    frames(2, 0.25f);
    EXPECT_NEAR(o->transform().localPosition().y, 1.5f, 1e-5);
    // An endless loop of no length could never use up a frame's time, so it is refused and the
    // tween ends at its target.
    tw::moveLocalZ(o->transform(), 3.0f, 0.0f).loops(tw::kForever);
    frames(2);
    EXPECT_EQ(o->transform().localPosition().z, 3.0f);
    EXPECT_TRUE(logged(Level::Warn, "cannot loop forever"));
}

TEST_F(TweenTest, ATweenDiesWithItsTargetObject) {
    GameObject* parent = make("parent");
    GameObject* child = parent->createChild("child");
    int done = 0;
    auto onChild = tw::moveLocalX(child->transform(), 10.0f, 1.0f).loops(tw::kForever).onComplete([&] { ++done; });
    auto onOther = tw::moveLocalX(make("other")->transform(), 10.0f, 1.0f);
    frames(1, 0.25f);
    // Destroying the parent takes the child along, and the child's endless tween must stop though
    // it was never killed.
    platform::destroy(parent);
    EXPECT_TRUE(onChild.isActive()) << "destroy is deferred to the end of the frame";
    frames(1, 0.25f);
    EXPECT_FALSE(onChild.isActive());
    EXPECT_TRUE(onOther.isActive());
    // Long enough for the tween on the surviving object to finish, so the count drops to zero.
    frames(8, 0.25f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(service().activeCount(), 0u);
}

class Fader : public platform::ComponentOf<Fader> {
public:
    float alpha = 1.0f;
};

TEST_F(TweenTest, AValueTweenOnAComponentDiesWithTheComponent) {
    GameObject* o = make();
    Fader* f = o->addComponent<Fader>();
    // The two lambdas hold a bare pointer to the component. The tween is tied to the component
    // itself, not just to its object, because calling them after the component is gone would touch
    // freed memory.
    auto h = tw::to(
                 *f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.0f, 1.0f)
                 .ease(Ease::Linear);
    frames(2, 0.25f);
    EXPECT_NEAR(f->alpha, 0.5f, 1e-5);
    platform::destroy(f);
    frames(3, 0.25f);
    EXPECT_FALSE(h.isActive());
}

// A tween made in update shows its start value in the same frame, before lateUpdate.
class Starter : public platform::ComponentOf<Starter> {
public:
    void update() override {
        // The flag keeps this to a single tween; without it each frame would start another.
        if (!made) tw::moveLocalX(transform(), 8.0f, 1.0f).ease(Ease::Linear);
        made = true;
    }
    // Runs after the tween phase of the same frame, so it records what the tweens have just
    // written.
    void lateUpdate() override { seen.push_back(transform().localPosition().x); }
    bool made = false;
    std::vector<float> seen;
};

TEST_F(TweenTest, ATweenMadeInUpdateRunsInThatFramesTweenPhase) {
    GameObject* o = make();
    o->transform().setLocalPosition({2, 0, 0});
    auto* s = o->addComponent<Starter>();
    frames(4, 0.25f);
    ASSERT_EQ(s->seen.size(), 4u);
    // The frame that makes the tween shows the start value and uses up no time. Each later frame
    // covers a quarter of the way from 2 to 8, or 1.5.
    EXPECT_EQ(s->seen[0], 2.0f);
    EXPECT_NEAR(s->seen[1], 3.5f, 1e-5);
    EXPECT_NEAR(s->seen[2], 5.0f, 1e-5);
    EXPECT_NEAR(s->seen[3], 6.5f, 1e-5);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensAndThrow) {
    GameObject* o = make();
    tw::TweenHandle other = tw::moveLocalY(o->transform(), 10.0f, 2.0f);
    // The callback changes the set of tweens while the service is working through it, then throws.
    // The throw comes last, so the kill and the new tween must both hold in spite of it.
    tw::moveLocalX(o->transform(), 1.0f, 0.25f).onComplete([&] {
        other.kill();
        tw::moveLocalZ(o->transform(), 4.0f, 0.25f).ease(Ease::Linear);
        throw std::runtime_error("boom");
    });
    frames(1, 0.25f);
    // The exception is logged and does not leave the frame, so the world can go on.
    EXPECT_TRUE(logged(Level::Error, "boom"));
    EXPECT_FALSE(other.isActive());
    // The tween made in the callback lasts 0.25 s, so one more frame brings it to its end.
    frames(1, 0.25f);
    EXPECT_EQ(o->transform().localPosition().z, 4.0f);
}

}  // namespace
