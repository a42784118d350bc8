// The frame order, activation, destruction and instantiate of the engine core, on real frames.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/CloneMap.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using platform::Component;
using platform::ComponentOf;
using platform::GameObject;
using platform::Ref;

namespace {

// Runs small object trees through real frames and compares the exact sequence of hooks with the
// expected one. Recorder components append their hooks to this one list, so the order between
// different objects shows as well as the order within one. The fixture empties the list at the
// start of a test, and take() hands it over and clears it, so a check covers just what happened
// since the previous take(). Hooks may fire inside calls such as addComponent or setActive as well
// as inside world.step().
std::vector<std::string> g_events;

// Records every hook it receives as "<label>.<hook>".
class Recorder : public ComponentOf<Recorder> {
public:
    // The label is carried over to a clone, so a copy of a template labelled "t" also records as
    // "t.awake".
    explicit Recorder(std::string label = "r") : m_label(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override {
        note("start");
        // Keeps what m_value was when start ran, which tells whether a caller's assignment came in
        // time.
        m_seenAtStart = m_value;
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        note("update");
        // Runs after the note, so whatever the callback triggers is listed behind this component's
        // own update.
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    std::string m_label;
    int m_value = 0;
    // -1 means that start has not run yet.
    int m_seenAtStart = -1;
    std::function<void()> onUpdate;

private:
    void note(const char* hook) { g_events.push_back(m_label + "." + hook); }
};

class CoreLifecycle : public testing_support::TestWorld {
protected:
    // The list is global to the file and would otherwise still hold the hooks of an earlier test.
    CoreLifecycle() { g_events.clear(); }
    // Returns the hooks since the last call and empties the list; also called for its clearing
    // alone, to drop setup hooks.
    std::vector<std::string> take() {
        auto out = g_events;
        g_events.clear();
        return out;
    }
};

using Events = std::vector<std::string>;

TEST_F(CoreLifecycle, HooksRunInFrameOrder) {
    GameObject* go = world.createObject("A");
    auto* r = go->addComponent<Recorder>("a");
    EXPECT_EQ(take(), (Events{"a.awake", "a.onEnable"}));  // created on an active object

    // A delay of zero does not mean at once: the call waits for the next frame and runs there
    // after update.
    r->invoke("later", 0.0f, [] { g_events.push_back("invoke"); });
    // A routine runs up to its first co_await inside startRoutine, so "routine.begin" is recorded
    // before any frame.
    r->startRoutine([]() -> platform::Routine {
        g_events.push_back("routine.begin");
        co_await platform::nextFrame();
        g_events.push_back("routine.resumed");
    }());
    EXPECT_EQ(take(), (Events{"routine.begin"}));

    world.step(0.02f);  // exactly one fixed step
    EXPECT_EQ(take(), (Events{"a.start", "a.fixedUpdate", "a.update", "invoke", "routine.resumed", "a.lateUpdate"}));

    // Game time goes from 0.02 to 0.07, and the fixed step at 0.08 is not due. start is missing
    // from the list because it ran in the first frame.
    world.step(0.05f);  // two fixed steps are due (0.04 and 0.06 <= 0.07)
    EXPECT_EQ(take(), (Events{"a.fixedUpdate", "a.fixedUpdate", "a.update", "a.lateUpdate"}));

    world.destroy(go);
    // No time passes, so no fixed step runs. The destroy waits for the frame end, which is why the
    // object still gets its update and lateUpdate.
    world.step(0.0f);
    EXPECT_EQ(take(), (Events{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
}

TEST_F(CoreLifecycle, StartIsDeferredPastInstantiateSoCallersCanSetFields) {
    GameObject* templ = platform::World::templates().createObject("T");
    templ->addComponent<Recorder>("t");
    EXPECT_TRUE(take().empty()) << "nothing runs in the template world";

    // The copy gets awake and onEnable inside this call, while start waits for the next frame.
    GameObject* copy = world.instantiate(*templ);
    auto* r = copy->getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(copy->name(), "T(Clone)");
    EXPECT_EQ(take(), (Events{"t.awake", "t.onEnable"}));
    // Set after instantiate and before the first step, the window in which callers fill in fields.
    r->m_value = 42;
    world.step(0.0f);
    EXPECT_EQ(r->m_seenAtStart, 42);
    // The template lives in a world of its own, apart from the fixture's, so the test removes it
    // itself.
    platform::World::templates().destroyImmediate(templ);
}

TEST_F(CoreLifecycle, ActivationFollowsParents) {
    GameObject* parent = world.createObject("P");
    GameObject* child = parent->createChild("C");
    // Switched off before the component is added, so awake has to wait for the activation below.
    parent->setActive(false);
    auto* r = child->addComponent<Recorder>("c");
    world.step(0.02f);
    EXPECT_TRUE(take().empty()) << "a component on an inactive object is not created yet";
    EXPECT_FALSE(child->activeInHierarchy());

    parent->setActive(true);
    EXPECT_EQ(take(), (Events{"c.awake", "c.onEnable"}));
    world.step(0.0f);
    EXPECT_EQ(take(), (Events{"c.start", "c.update", "c.lateUpdate"}));

    parent->setActive(false);
    EXPECT_EQ(take(), (Events{"c.onDisable"}));
    world.step(0.02f);
    EXPECT_TRUE(take().empty());

    child->setActive(false);  // own flag off while the parent is off: no change seen
    // The parent is on again, but the child's own flag now keeps it inactive; both must be on
    // before hooks fire.
    parent->setActive(true);
    EXPECT_TRUE(take().empty());
    child->setActive(true);
    EXPECT_EQ(take(), (Events{"c.onEnable"}));  // awake only once

    r->setEnabled(false);
    EXPECT_EQ(take(), (Events{"c.onDisable"}));
    world.step(0.02f);
    EXPECT_TRUE(take().empty()) << "a disabled component gets no updates";
}

TEST_F(CoreLifecycle, ReparentingUnderAnInactiveParentDisables) {
    GameObject* off = world.createObject("Off");
    off->setActive(false);
    GameObject* obj = world.createObject("Obj");
    obj->addComponent<Recorder>("o");
    // Drops awake and onEnable from the setup.
    take();
    // The object's own flag stays on; the new parent alone turns it off, and onDisable fires
    // inside this call.
    obj->transform().setParent(&off->transform(), false);
    EXPECT_EQ(take(), (Events{"o.onDisable"}));
    EXPECT_FALSE(obj->activeInHierarchy());
    // A null parent makes it a root again, placed last among the roots.
    obj->transform().setParent(nullptr, false);
    EXPECT_EQ(take(), (Events{"o.onEnable"}));
    EXPECT_EQ(world.roots().back(), obj);
}

TEST_F(CoreLifecycle, DestroyDuringUpdateIsDeferredToTheFrameEnd) {
    GameObject* a = world.createObject("A");
    GameObject* b = world.createObject("B");
    GameObject* bChild = b->createChild("BC");
    auto* ra = a->addComponent<Recorder>("a");
    b->addComponent<Recorder>("b");
    bChild->addComponent<Recorder>("bc");
    // Gets start out of the way, so the lists below hold per-frame hooks and destruction.
    world.step(0.0f);
    take();

    Ref<GameObject> bRef(b), childRef(bChild);
    ra->onUpdate = [&] {
        // Marks the whole subtree as pending at once but frees nothing yet, so b can still be read
        // on the next lines.
        world.destroy(b);
        EXPECT_TRUE(b->destroyPending());
        EXPECT_TRUE(bChild->destroyPending());
    };
    world.step(0.0f);
    // B and its child finish the frame in full. Then onDisable runs for the whole subtree before
    // the first onDestroy.
    EXPECT_EQ(take(), (Events{"a.update", "b.update", "bc.update", "a.lateUpdate", "b.lateUpdate", "bc.lateUpdate", "b.onDisable",
                              "bc.onDisable", "b.onDestroy", "bc.onDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(CoreLifecycle, DestroyImmediateInsideUpdateSkipsTheRestOfItsFrame) {
    GameObject* a = world.createObject("A");
    GameObject* b = world.createObject("B");
    auto* ra = a->addComponent<Recorder>("a");
    b->addComponent<Recorder>("b");
    world.step(0.0f);
    take();
    // A updates before B, so B is gone before its turn. Its destruction hooks run inside this
    // call, and it gets neither update nor lateUpdate in this frame.
    ra->onUpdate = [&] { world.destroyImmediate(b); };
    world.step(0.0f);
    EXPECT_EQ(take(), (Events{"a.update", "b.onDisable", "b.onDestroy", "a.lateUpdate"}));
}

TEST_F(CoreLifecycle, DestroyedThenDestroyedImmediatelyInOneFrameIsFreedOnce) {
    // Each case queues a deferred destroy, then frees the queued thing (or its owner) at once;
    // the frame-end flush must find the queue entry gone rather than touch freed memory.
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child)> act;
    };
    const std::vector<Case> cases = {
        {"object",
         [&](GameObject* p, GameObject*) {
             world.destroy(p);
             world.destroyImmediate(p);
         }},
        {"child queued, parent freed",
         [&](GameObject* p, GameObject* c) {
             world.destroy(c);
             world.destroyImmediate(p);
         }},
        {"component queued, object freed",
         [&](GameObject* p, GameObject*) {
             // Here the queued entry is a component, which goes away together with its object.
             world.destroy(p->getComponent<Recorder>());
             world.destroyImmediate(p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created first, so its update runs the case before P and C get theirs; it also outlives
        // them.
        GameObject* keep = world.createObject("Keep");
        GameObject* parent = world.createObject("P");
        GameObject* child = parent->createChild("C");
        auto* driver = keep->addComponent<Recorder>("k");
        parent->addComponent<Recorder>("p");
        child->addComponent<Recorder>("c");
        world.step(0.0f);
        take();
        driver->onUpdate = [&] { c.act(parent, child); };
        world.step(0.0f);
        const Events events = take();
        // Exactly one: zero would mean the hook was lost, two that the object was torn down twice.
        EXPECT_EQ(std::count(events.begin(), events.end(), "p.onDestroy"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "c.onDestroy"), 1);
        EXPECT_EQ(world.objectCount(), 1u);
        // Must go before another frame runs, because its onUpdate still holds pointers to the
        // freed objects. It also leaves the world empty for the next case.
        world.destroyImmediate(keep);
    }
}

TEST_F(CoreLifecycle, DelayedDestroyWaitsForItsTime) {
    GameObject* a = world.createObject("A");
    Ref<GameObject> ref(a);
    world.destroy(a, 0.5f);
    // 29/60 is about 0.483 s, still short of 0.5. Two more frames make 31/60, about 0.517, which
    // avoids testing on the exact limit, where rounding would decide.
    frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

// A component whose reference into its own template must follow the copy.
class Holder : public ComponentOf<Holder> {
public:
    Ref<GameObject> m_target;
    Ref<Recorder> m_recorder;
    // Runs on the copy. remap gives the copy's counterpart for a target inside the copied tree and
    // returns other references unchanged; without it, the copy would keep pointing into its
    // template.
    void onCloned(const platform::CloneMap& map) override {
        m_target = map.remap(m_target);
        m_recorder = map.remap(m_recorder);
    }
};

TEST_F(CoreLifecycle, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    GameObject* outside = world.createObject("Outside");
    GameObject* templ = world.createObject("Root");
    templ->setTag("Trap");
    templ->setLayer(5);
    // Two full turns, to show that the angle is copied as it was set and not reduced to 0.
    templ->transform().setLocalEulerAngles({0, 0, 720});
    GameObject* inner = templ->createChild("Inner");
    inner->setActive(false);
    auto* innerRec = inner->addComponent<Recorder>("inner");
    auto* holder = templ->addComponent<Holder>();
    holder->m_target = inner;
    holder->m_recorder = innerRec;
    GameObject* copy = world.instantiate(*templ);
    auto* copyHolder = copy->getComponent<Holder>();
    ASSERT_NE(copyHolder, nullptr);
    EXPECT_EQ(copy->tag(), "Trap");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform().localEulerAngles().z, 720.0f);
    GameObject* copyInner = &copy->transform().child(0)->gameObject();
    EXPECT_EQ(copyHolder->m_target.get(), copyInner);
    EXPECT_EQ(copyHolder->m_recorder.get(), copyInner->getComponent<Recorder>());
    // The child's own inactive flag is copied too.
    EXPECT_FALSE(copyInner->activeSelf());

    // A reference that points outside the copied tree is left as it was.
    holder->m_target = outside;
    GameObject* copy2 = world.instantiate(*templ);
    EXPECT_EQ(copy2->getComponent<Holder>()->m_target.get(), outside);
}

class Thrower : public ComponentOf<Thrower> {
public:
    void update() override { throw std::runtime_error("boom in update"); }
};

TEST_F(CoreLifecycle, AnExceptionIsLoggedAndTheFrameGoesOn) {
    // Created before Good, so its exception is thrown while Good's update is still to come.
    world.createObject("Bad")->addComponent<Thrower>();
    auto* good = world.createObject("Good")->addComponent<Recorder>("g");
    good->invoke("fails", 0.0f, [] { throw std::runtime_error("boom in invoke"); });
    // Waits one frame so that the throw comes from the scheduler's resume and not from
    // startRoutine.
    good->startRoutine([]() -> platform::Routine {
        co_await platform::nextFrame();
        throw std::runtime_error("boom in routine");
    }());
    take();
    world.step(0.0f);
    // Good's hooks are complete although an update, a delayed call and a routine threw around
    // them.
    EXPECT_EQ(take(), (Events{"g.start", "g.update", "g.lateUpdate"}));
    world.step(0.0f);
    EXPECT_TRUE(logged(platform::log::Level::Error, "boom in update"));
    EXPECT_TRUE(logged(platform::log::Level::Error, "boom in invoke"));
    EXPECT_TRUE(logged(platform::log::Level::Error, "boom in routine"));
    // The log also names the type of the component that threw.
    EXPECT_TRUE(logged(platform::log::Level::Error, "Thrower"));
}

}  // namespace
