/*
 * Checks an event hub that keeps a chain of listeners under each string key and calls them in
 * attach order when the key is triggered. A listener wraps either a target with one of its methods
 * or a free callable; the tests attach such listeners, trigger a key and mostly compare the names
 * the listeners wrote into a shared list. The hub outlives the tests, so what a test attaches
 * stays attached unless it is detached. The last test covers the layer above, where fixed keys
 * lead through a control object to a replaceable sound player.
 */
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/EventControl.h"
#include "frame/EventsAudio.h"
#include "frame/EventsMgr.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using Engine::CommonEvent;
using Engine::EventsMgr;
using platform::log::Level;

// The hub lives for the whole process: each test uses keys of its own.
std::string key(const char* name) {
    // Puts the running test's name in the middle, for example
    // EventsTest.AddDelegateOfPresentKeyThrows.dup, so two tests may use the same short name.
    return std::string("EventsTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "." + name;
}

// hit and other have the same signature, so a test can vary the method while the target stays the
// same.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void hit(const std::any&) { calls->push_back(name); }
    void other(const std::any&) { calls->push_back(name + ".other"); }
};

class Display : public platform::ComponentOf<Display> {
public:
    // Borrowed, and null until the test sets it, which must happen before a trigger reaches
    // Reflush.
    std::vector<std::string>* calls = nullptr;
    void Reflush(const std::any&) { calls->push_back(gameObject().name()); }
};

class EventsMgrTest : public testing_support::TestWorld {
protected:
    EventsMgr& hub = EventsMgr::Instance();
    // Made anew for each test, while the hub may still hold listeners that point to an earlier
    // one. Triggering a key left over from a finished test would write through a dead pointer.
    std::vector<std::string> calls;
};

TEST_F(EventsMgrTest, DisplaysRefreshInAttachOrderAndStopAfterDetach) {
    auto* first = world.createObject("first")->addComponent<Display>();
    auto* second = world.createObject("second")->addComponent<Display>();
    first->calls = second->calls = &calls;
    const std::string k = key("coins");
    // Attached in the reverse of creation order, so the expected result can come only from the
    // order of attaching.
    hub.AttachEvent(k, CommonEvent(second, &Display::Reflush));
    hub.AttachEvent(k, CommonEvent(first, &Display::Reflush));

    hub.TriggerEvent(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));

    hub.DetachEvent(k, CommonEvent(second, &Display::Reflush));
    calls.clear();
    hub.TriggerEvent(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventsMgrTest, ListenerAttachedTwiceIsCalledTwiceAndOneDetachRemovesBoth) {
    Recorder a{&calls, "a"}, b{&calls, "b"};
    const std::string k = key("twice");
    hub.AttachEvent(k, CommonEvent(&a, &Recorder::hit));
    hub.AttachEvent(k, CommonEvent(&b, &Recorder::hit));
    hub.AttachEvent(k, CommonEvent(&a, &Recorder::hit));
    hub.TriggerEvent(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    hub.DetachEvent(k, CommonEvent(&a, &Recorder::hit));
    calls.clear();
    hub.TriggerEvent(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

// A listener made afresh detaches the attached one only for the same method on the same target.
TEST_F(EventsMgrTest, DetachMatchesOnTargetAndMethod) {
    struct Case {
        const char* what;
        bool sameTarget;
        bool sameMethod;
        bool detached;
    };
    const Case cases[] = {
        {"same method, same target", true, true, true},
        {"same method, other target", false, true, false},
        {"other method, same target", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // These live for one pass of the loop, so each case needs its own key: a listener that
        // stays attached must not be triggered in a later pass.
        Recorder attached{&calls, "attached"}, stranger{&calls, "stranger"};
        const std::string k = key(c.what);
        hub.AttachEvent(k, CommonEvent(&attached, &Recorder::hit));
        hub.DetachEvent(k, CommonEvent(c.sameTarget ? &attached : &stranger, c.sameMethod ? &Recorder::hit : &Recorder::other));
        hub.TriggerEvent(k);
        EXPECT_EQ(calls.empty(), c.detached);
    }
}

TEST_F(EventsMgrTest, FreeListenerIsEqualOnlyToItsCopies) {
    const std::string k = key("free");
    auto body = [this](const std::any&) { calls.push_back("free"); };
    CommonEvent kept(body);
    hub.AttachEvent(k, kept);
    hub.DetachEvent(k, CommonEvent(body));  // same code, but another listener
    hub.TriggerEvent(k);
    EXPECT_EQ(calls.size(), 1u);

    CommonEvent copy = kept;
    hub.DetachEvent(k, copy);
    hub.TriggerEvent(k);
    // The count stays at 1 from the first trigger: the copy removed the original, so the second
    // trigger called nothing.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventsMgrTest, DetachFromUnseenKeyWarnsUntilTheKeyIsSeen) {
    Recorder a{&calls, "a"};
    const std::string k = key("unseen");
    hub.DetachEvent(k, CommonEvent(&a, &Recorder::hit));
    EXPECT_TRUE(logged(Level::Warn, "没有这个定义的事件:" + k));

    clearLog();
    // A trigger makes the key known even with no listener, so the same detach that warned above
    // now passes in silence.
    hub.TriggerEvent(k);
    EXPECT_TRUE(hub.HasKey(k));
    hub.DetachEvent(k, CommonEvent(&a, &Recorder::hit));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(EventsMgrTest, TriggerOfUnseenKeyReturnsAndKeepsTheKey) {
    const std::string k = key("quiet");
    EXPECT_FALSE(hub.HasKey(k));
    EXPECT_NO_THROW(hub.TriggerEvent(k, std::string("ignored")));
    EXPECT_TRUE(hub.HasKey(k));
    EXPECT_TRUE(logLines().empty());
}

// Changes made by listeners during a trigger take effect from the next trigger.
TEST_F(EventsMgrTest, ChainRunsAsItWasWhenTheTriggerBegan) {
    const std::string k = key("changing");
    Recorder victim{&calls, "victim"}, late{&calls, "late"};
    bool changed = false;
    CommonEvent changer([&](const std::any&) {
        calls.push_back("changer");
        // The changer runs in both triggers. Without this guard the second would attach late once
        // more.
        if (changed) return;
        changed = true;
        // The victim stands later in the chain now running and is still called this time, while
        // late has to wait.
        hub.DetachEvent(k, CommonEvent(&victim, &Recorder::hit));
        hub.AttachEvent(k, CommonEvent(&late, &Recorder::hit));
    });
    hub.AttachEvent(k, changer);
    hub.AttachEvent(k, CommonEvent(&victim, &Recorder::hit));

    hub.TriggerEvent(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "victim"}));
    calls.clear();
    hub.TriggerEvent(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "late"}));
}

TEST_F(EventsMgrTest, ListenerExceptionStopsTheTriggerAndReachesThePublisher) {
    const std::string k = key("throws");
    Recorder before{&calls, "before"}, after{&calls, "after"};
    hub.AttachEvent(k, CommonEvent(&before, &Recorder::hit));
    hub.AttachEvent(k, CommonEvent([](const std::any&) { throw std::runtime_error("listener failed"); }));
    hub.AttachEvent(k, CommonEvent(&after, &Recorder::hit));

    EXPECT_THROW(hub.TriggerEvent(k), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
}

TEST_F(EventsMgrTest, ParamReachesEveryListener) {
    const std::string k = key("param");
    platform::GameObject* button = world.createObject("close");
    std::vector<platform::GameObject*> seen;
    // any_cast needs the exact type, so the publisher must pass a platform::GameObject*; a pointer
    // to another type would throw std::bad_any_cast.
    for (int i = 0; i < 2; ++i)
        hub.AttachEvent(k, CommonEvent([&](const std::any& d) { seen.push_back(std::any_cast<platform::GameObject*>(d)); }));
    hub.TriggerEvent(k, button);
    EXPECT_EQ(seen, (std::vector<platform::GameObject*>{button, button}));
}

TEST_F(EventsMgrTest, AddDelegateOfPresentKeyThrows) {
    const std::string k = key("dup");
    hub.AddDelegate(k);
    EXPECT_THROW(hub.AddDelegate(k), std::invalid_argument);
}

// A display freed without detaching must not be called through a dangling pointer.
TEST_F(EventsMgrTest, ListenerOfDestroyedObjectIsSkippedWithAWarning) {
    const std::string k = key("stale");
    platform::GameObject* gone = world.createObject("gone");
    auto* stale = gone->addComponent<Display>();
    auto* alive = world.createObject("alive")->addComponent<Display>();
    stale->calls = alive->calls = &calls;
    hub.AttachEvent(k, CommonEvent(stale, &Display::Reflush));
    hub.AttachEvent(k, CommonEvent(alive, &Display::Reflush));
    // Destroys the component at once while its listener stays in the hub. That listener was
    // attached first, so the test also shows that skipping it lets the rest of the chain run.
    world.destroyImmediate(gone);

    hub.TriggerEvent(k);
    EXPECT_EQ(calls, (std::vector<std::string>{"alive"}));
    EXPECT_TRUE(logged(Level::Warn, "destroyed without detaching"));
}

// The fields follow the order of the player's arguments, and the defaulted comparison lets whole
// lists of calls be compared at once.
struct Played {
    std::string name;
    bool loop;
    std::optional<float> volume;
    bool single;
    bool operator==(const Played&) const = default;
};

TEST_F(EventsMgrTest, EventControlPlaysButtonSoundsOnceInitialised) {
    std::vector<Played> played;
    // The player writes to a local list by reference but is set for the whole process, so it has
    // to be taken out again with nullptr before the test ends.
    gyro::EventsAudio::setPlayer([&](const std::string& n, bool loop, std::optional<float> v, bool s) {
        played.push_back({n, loop, v, s});
    });
    auto& control = gyro::EventControl::Instance();

    hub.TriggerEvent("COMMON_BUTTON_CLICK");
    EXPECT_TRUE(played.empty()) << "nothing listens before Init";

    control.Init();
    // The second Init must add no listeners, or each sound would appear twice below.
    control.Init();
    hub.TriggerEvent("COMMON_BUTTON_CLICK");
    hub.TriggerEvent("COMMON_CLOSEBUTTON_CLICK");
    hub.TriggerEvent("COMMON_DIALOG_OPEN");
    // The dialog event was triggered too but has no entry here, so it must play nothing.
    EXPECT_EQ(played, (std::vector<Played>{{"B02", false, 0.6f, false}, {"B01", false, 0.6f, false}}));

    control.RemoveEventListener();
    played.clear();
    hub.TriggerEvent("COMMON_BUTTON_CLICK");
    hub.TriggerEvent("COMMON_CLOSEBUTTON_CLICK");
    EXPECT_TRUE(played.empty());
    gyro::EventsAudio::setPlayer(nullptr);
}

}  // namespace
