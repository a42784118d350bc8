// Delayed calls, routines, weak handles and scene switches.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/TestWorld.h"

using platform::ComponentOf;
using platform::GameObject;
using platform::Ref;

namespace {

// Exercises what a component can schedule, with a hookless component as the owner of the delayed
// calls and routines. Tests advance game time with small fixed frames and place their checks just
// before and just after a due time, so rounding does not decide the result. Later tests cover what
// happens to objects and weak handles when a scene is replaced or a slot is reused, and how
// transforms combine.
class Plain : public ComponentOf<Plain> {};

class CoreSchedule : public testing_support::TestWorld {};

TEST_F(CoreSchedule, DelayedCallsRunOnGameTimeInDueOrderAndCancelByName) {
    auto* c = world.createObject("A")->addComponent<Plain>();
    std::vector<std::string> calls;
    // Registered ahead of the call that is due sooner, so the order below can come from due times
    // alone.
    c->invoke("backHome", 3.0f, [&] { calls.push_back("backHome"); });
    c->invoke("wudiEnd", 2.0f, [&] { calls.push_back("wudiEnd"); });
    c->invoke("dropped", 1.0f, [&] { calls.push_back("dropped"); });
    EXPECT_TRUE(c->isInvoking("dropped"));
    c->cancelInvoke("dropped");
    EXPECT_FALSE(c->isInvoking("dropped"));
    frames(119, 1.0f / 60.0f);  // just under 2 s
    EXPECT_TRUE(calls.empty());
    // 121 frames make about 2.017 s, just past the two-second call.
    frames(2, 1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"wudiEnd"}));
    // 181 frames make about 3.017 s, just past the three-second call.
    frames(60, 1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"wudiEnd", "backHome"}));
    EXPECT_FALSE(c->isInvoking("backHome"));
}

TEST_F(CoreSchedule, RepeatingCallsAndTimeScale) {
    auto* c = world.createObject("A")->addComponent<Plain>();
    int ticks = 0;
    c->invokeRepeating("tick", 0.1f, 0.1f, [&] { ++ticks; });
    frames(10, 0.05f);  // 0.5 s: due at 0.1 .. 0.5
    EXPECT_EQ(ticks, 5);
    // Frames still run at scale 0, but game time stands still, so nothing becomes due.
    platform::Time::setTimeScale(0.0f);
    frames(10, 0.05f);
    EXPECT_EQ(ticks, 5) << "paused game time runs no delayed calls";
    // The scale is static and not part of this world, so it has to be put back. Time must also run
    // again for the cancel below to prove anything.
    platform::Time::setTimeScale(1.0f);
    // Without a name, it cancels the component's pending calls, whatever they are called.
    c->cancelInvoke();
    frames(10, 0.05f);
    EXPECT_EQ(ticks, 5);
}

TEST_F(CoreSchedule, DelayedCallsAndRoutinesDieWithTheirComponent) {
    GameObject* go = world.createObject("A");
    auto* c = go->addComponent<Plain>();
    int calls = 0;
    bool resumed = false;
    c->invoke("x", 0.1f, [&] { ++calls; });
    // The flag is passed as a parameter because the lambda is a temporary: its captures would be
    // gone when the routine resumes, while parameters are kept in the coroutine's own frame.
    c->startRoutine([](bool* flag) -> platform::Routine {
        co_await platform::waitSeconds(0.1f);
        *flag = true;
    }(&resumed));
    // Takes effect at the end of the first frame, at 0.05 s, before the call and the routine are
    // due at 0.1 s.
    world.destroy(go);
    frames(20, 0.05f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(resumed);
}

TEST_F(CoreSchedule, RoutinesWaitForTimeFramesAndConditions) {
    GameObject* go = world.createObject("A");
    auto* c = go->addComponent<Plain>();
    std::vector<std::string> steps;
    bool gate = false;
    auto routine = [](std::vector<std::string>* out, bool* gate) -> platform::Routine {
        out->push_back("begin");
        co_await platform::waitSeconds(0.03f);
        out->push_back("after 0.03 s");
        co_await platform::waitUntil([gate] { return *gate; });
        out->push_back("gate open");
    };
    c->startRoutine(routine(&steps, &gate));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    // 0.02 s is short of the 0.03 s wait; the next step makes 0.04 s and resumes the routine.
    world.step(0.02f);
    EXPECT_EQ(steps.size(), 1u);
    world.step(0.02f);
    EXPECT_EQ(steps.size(), 2u);
    // The condition stays false, so the routine stays where it is however many frames pass.
    frames(5, 0.02f);
    EXPECT_EQ(steps.size(), 2u);
    gate = true;
    world.step(0.02f);
    EXPECT_EQ(steps.back(), "gate open");
}

TEST_F(CoreSchedule, DeactivationStopsRoutinesButNotDelayedCalls) {
    GameObject* go = world.createObject("A");
    auto* c = go->addComponent<Plain>();
    int resumed = 0, invoked = 0;
    c->startRoutine([](int* n) -> platform::Routine {
        // Never ends by itself, so a count that stops rising means that the routine was stopped
        // from outside.
        for (;;) {
            co_await platform::nextFrame();
            ++*n;
        }
    }(&resumed));
    // Still pending when the object is switched off at 0.04 s; it comes due in the frame after
    // that.
    c->invoke("x", 0.05f, [&] { ++invoked; });
    frames(2, 0.02f);
    EXPECT_EQ(resumed, 2);
    go->setActive(false);
    frames(5, 0.02f);
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(invoked, 1);
}

TEST_F(CoreSchedule, SceneSwitchHappensNextFrameAndKeepsMarkedObjects) {
    int built = 0;
    world.registerScene("One", [&](platform::World& w) {
        ++built;
        w.createObject("OneRoot")->addComponent<Plain>();
    });
    world.registerScene("Two", [&](platform::World& w) { w.createObject("TwoRoot"); });
    // Switches and runs the scene's builder before it returns, unlike loadSceneAsync below.
    world.loadSceneNow("One");
    EXPECT_EQ(built, 1);
    Ref<GameObject> oneRoot(world.find("OneRoot"));
    Ref<Plain> comp(oneRoot->getComponent<Plain>());
    GameObject* kept = world.createObject("Kept");
    // Created while "One" is active, so without this mark it would go with that scene.
    kept->setKeptAcrossSwitches(true);

    EXPECT_TRUE(world.loadSceneAsync("Two"));
    EXPECT_EQ(world.activeScene(), "One") << "the caller keeps running until the next frame";
    EXPECT_TRUE(oneRoot);
    world.step(0.0f);
    EXPECT_EQ(world.activeScene(), "Two");
    EXPECT_FALSE(oneRoot);
    EXPECT_FALSE(comp);
    EXPECT_NE(world.find("Kept"), nullptr);
    EXPECT_NE(world.find("TwoRoot"), nullptr);

    // An unregistered name is refused and logged, and no switch is left waiting for the next
    // frame.
    EXPECT_FALSE(world.loadSceneAsync("Nowhere"));
    EXPECT_TRUE(logged(platform::log::Level::Error, "Nowhere"));
    world.step(0.0f);
    EXPECT_EQ(world.activeScene(), "Two");
}

TEST_F(CoreSchedule, WeakHandlesNeverMatchAReusedSlot) {
    GameObject* a = world.createObject("A");
    Ref<GameObject> ra(a);
    world.destroyImmediate(a);
    EXPECT_FALSE(ra);
    // New objects reuse the freed slot; the stale handle still reads null.
    std::vector<GameObject*> made;
    // Several objects, so that the freed slot is taken again.
    for (int i = 0; i < 4; ++i) made.push_back(world.createObject("N"));
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(made[0]));
}

TEST_F(CoreSchedule, TransformKeepsEulerAnglesAndComposesWorldPositions) {
    GameObject* parent = world.createObject("P");
    GameObject* child = parent->createChild("C");
    parent->transform().setLocalPosition({0, 0, 20});
    // 810 is two full turns and 90 degrees. The stored angle keeps the turns, while the child's
    // position depends on the 90 alone: (1, 0, 0) becomes (0, 1, 0), plus the parent's 20 in z.
    parent->transform().setLocalEulerAngles({0, 0, 810});
    EXPECT_EQ(parent->transform().localEulerAngles().z, 810.0f);
    child->transform().setLocalPosition({1, 0, 0});
    const glm::vec3 p = child->transform().position();  // 810 = 90 about z: x turns into y
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 20.0f, 1e-4f);

    // 4320 is twelve full turns, so the direction stays the same while the stored angle grows to
    // 810 + 4320 = 5130.
    parent->transform().rotate({0, 0, 4320});
    EXPECT_EQ(parent->transform().localEulerAngles().z, 5130.0f);

    // With true, the child keeps its world position when it leaves the parent; its old local
    // position would put it at (1, 0, 0).
    child->transform().setParent(nullptr, true);
    const glm::vec3 q = child->transform().position();
    EXPECT_NEAR(q.y, 1.0f, 1e-4f);
    EXPECT_NEAR(q.z, 20.0f, 1e-4f);
    EXPECT_EQ(parent->transform().childCount(), 0u);
}

}  // namespace
