/*
 * Runs small worlds step by step and checks which trigger calls the physics makes, for whom and in
 * what order. A typical test builds its shapes, steps once at rest, then sets a velocity that the
 * mover applies in the fixed step. Recorders append their calls to one shared list of text lines,
 * and comparing that list whole also catches repeated or unexpected calls. Tests with several
 * scenes clear the list and destroy their objects between cases.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// Writes "<own object> <enter|stay|exit> <other object>" for every trigger call it gets.
class ContactRecorder : public ComponentOf<ContactRecorder> {
public:
    // Not owned, and write() uses it unchecked, so it must be set before the first step that can
    // make a contact.
    Lines* out = nullptr;
    std::function<void(Collider&)> onEnter;
    void onTriggerEnter(Collider& o) override {
        // The line is written before the handler runs, because a handler may destroy the object
        // that o belongs to, and its name could then no longer be read.
        write("enter", o);
        if (onEnter) onEnter(o);
    }
    void onTriggerStay(Collider& o) override { write("stay", o); }
    void onTriggerExit(Collider& o) override { write("exit", o); }

private:
    void write(const char* what, Collider& o) { out->push_back(gameObject().name() + " " + what + " " + o.gameObject().name()); }
};

// Moves its object in the fixed step, as the ball's carrier does.
class Mover : public ComponentOf<Mover> {
public:
    // In units per second; at zero the object rests, as it does in a test's first step. At 10, a
    // step of 0.02 seconds moves it 0.2.
    glm::vec3 velocity{0.0f};
    void fixedUpdate() override { transform().translate(velocity * Time::deltaTime(), true); }
};

class PhysicsContacts : public testing_support::TestWorld {
protected:
    static constexpr float kStep = 0.02f;

    // Builds the moving side: a trigger sphere with a rigid body, without which it would get no
    // contacts against a box that has none either. The mover member is overwritten by each call
    // and belongs to the newest ball, so it must not be used once that ball is destroyed.
    GameObject* makeBall(glm::vec3 at = {0, 0, 0}, float radius = 0.5f) {
        GameObject* b = world.createObject("ball");
        b->transform().setLocalPosition(at);
        auto* s = b->addComponent<SphereCollider>();
        s->setRadius(radius);
        s->setTrigger(true);
        b->addComponent<Rigidbody>();
        b->addComponent<ContactRecorder>()->out = &lines;
        mover = b->addComponent<Mover>();
        return b;
    }
    GameObject* makeBox(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = true) {
        GameObject* o = world.createObject(name);
        o->transform().setLocalPosition(at);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize(size);
        box->setTrigger(trigger);
        o->addComponent<ContactRecorder>()->out = &lines;
        return o;
    }
    // Lines of the ball's side only, in order.
    Lines ballLines() const {
        Lines out;
        for (const auto& l : lines)
            if (l.rfind("ball ", 0) == 0) out.push_back(l);
        return out;
    }
    void steps(int n) { frames(n, kStep); }

    Lines lines;
    Mover* mover = nullptr;
};

TEST_F(PhysicsContacts, EnterThenStayEveryStepThenExit) {
    makeBall();
    makeBox("box", {0, 0, 2.05f}, {1, 1, 1});
    steps(1);
    mover->velocity = {0, 0, 10};  // 0.2 per step: touching while 1.05 <= z <= 3.05
    steps(20);

    // After n moving steps z is 0.2n. Step 6 reaches 1.2 and enters, steps 7 to 15 stay up to z =
    // 3.0, which makes nine, and step 16 leaves at 3.2. The last four steps must add nothing. In
    // each pair the ball, which has the body, is called first.
    Lines expected{"ball enter box", "box enter ball"};
    for (int i = 0; i < 9; ++i) expected.insert(expected.end(), {"ball stay box", "box stay ball"});
    expected.insert(expected.end(), {"ball exit box", "box exit ball"});
    EXPECT_EQ(lines, expected);
}

// At the top speed a step covers 4.04 units: thin sensors and small gems lie wholly between two
// positions of the ball and are still entered, and left in the same step.
TEST_F(PhysicsContacts, ShapesPassedWithinOneStepAtTopSpeedAreEnteredAndLeft) {
    auto plane = std::make_shared<CollisionMesh>();
    plane->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    plane->indices = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* what;
        std::function<void(GameObject&)> shape;
    };
    const Case cases[] = {
        {"thin box",
         [](GameObject& o) {
             o.addComponent<BoxCollider>()->setSize({2, 2, 0.01f});
         }},
        {"small sphere", [](GameObject& o) { o.addComponent<SphereCollider>()->setRadius(0.1f); }},
        {"mesh", [&](GameObject& o) { o.addComponent<MeshCollider>()->setMesh(plane); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        GameObject* ball = makeBall({0, 0, 0}, 0.3f);
        GameObject* thing = world.createObject("thing");
        thing->transform().setLocalPosition({0, 0, 2});
        c.shape(*thing);
        for (auto* col : thing->getComponents<Collider>()) col->setTrigger(true);
        steps(1);
        mover->velocity = {0, 0, 202};
        steps(1);
        // Makes sure the ball really jumped past: from 2.5 its near side is at 2.2, beyond the
        // thing's farthest reach of 2.1.
        EXPECT_GT(ball->transform().position().z, 2.5f);
        EXPECT_EQ(ballLines(), (Lines{"ball enter thing", "ball exit thing"}));
        steps(3);
        EXPECT_EQ(ballLines().size(), 2u);
        world.destroyImmediate(ball);
        world.destroyImmediate(thing);
    }
}

TEST_F(PhysicsContacts, ContactsOfOneStepComeInTheOrderReached) {
    struct Case {
        const char* what;
        float startZ;
        float speed;
        Lines expected;
    };
    // The step runs from 0 to 4.04 or from 4 to -0.04, past both boxes. Going forward, the ball
    // leaves near at z = 1.305 and reaches far only at 2.695, so the exit belongs between the two
    // enters rather than at the end.
    const Case cases[] = {
        {"forward", 0.0f, 202.0f, {"ball enter near", "ball exit near", "ball enter far", "ball exit far"}},
        {"backward", 4.0f, -202.0f, {"ball enter far", "ball exit far", "ball enter near", "ball exit near"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        // Made far first, so that the order of creation is not the order of reaching.
        GameObject* far = makeBox("far", {0, 0, 3}, {2, 2, 0.01f});
        GameObject* near = makeBox("near", {0, 0, 1}, {2, 2, 0.01f});
        GameObject* ball = makeBall({0, 0, c.startZ}, 0.3f);
        steps(1);
        mover->velocity = {0, 0, c.speed};
        steps(1);
        EXPECT_EQ(ballLines(), c.expected);
        for (GameObject* o : {far, near, ball}) world.destroyImmediate(o);
    }
}

TEST_F(PhysicsContacts, NothingDisabledInactiveOrUntriggeredTakesPart) {
    struct Case {
        const char* what;
        std::function<void(GameObject& ball, GameObject& box)> prepare;
    };
    // Each case takes away one condition for a contact. The ball then moves 1 unit per step to z =
    // 5, straight through the box between 1.5 and 2.5, so an empty list is due to that condition
    // and not to a miss.
    const Case cases[] = {
        {"box collider disabled", [](GameObject&, GameObject& box) { box.getComponent<Collider>()->setEnabled(false); }},
        {"box object inactive", [](GameObject&, GameObject& box) { box.setActive(false); }},
        {"box's parent inactive",
         [this](GameObject&, GameObject& box) {
             GameObject* parent = world.createObject("parent");
             box.transform().setParent(&parent->transform());
             parent->setActive(false);
         }},
        {"ball collider disabled", [](GameObject& ball, GameObject&) { ball.getComponent<Collider>()->setEnabled(false); }},
        {"no trigger on either side",
         [](GameObject& ball, GameObject& box) {
             ball.getComponent<Collider>()->setTrigger(false);
             box.getComponent<Collider>()->setTrigger(false);
         }},
        {"no rigid body", [this](GameObject& ball, GameObject&) { world.destroy(ball.getComponent<Rigidbody>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        GameObject* ball = makeBall();
        GameObject* box = makeBox("box", {0, 0, 2}, {2, 2, 1});
        c.prepare(*ball, *box);
        steps(1);
        mover->velocity = {0, 0, 50};
        steps(5);
        EXPECT_EQ(lines, Lines{});
        world.destroyImmediate(ball);
        world.destroyImmediate(box);
        if (GameObject* p = world.find("parent")) world.destroyImmediate(p);
    }
}

// A collider that leaves mid-contact ends it silently; enabled again, it is entered afresh.
TEST_F(PhysicsContacts, ColliderDisabledMidContactEndsWithoutExitAndReentersWhenEnabled) {
    makeBall();
    GameObject* box = makeBox("box", {0, 0, 0}, {4, 4, 4});
    // The ball starts inside the box: the first step counts as entering, although nothing moved,
    // and the second as staying.
    steps(2);
    EXPECT_EQ(ballLines(), (Lines{"ball enter box", "ball stay box"}));
    lines.clear();
    box->getComponent<Collider>()->setEnabled(false);
    steps(2);
    EXPECT_EQ(lines, Lines{});
    box->getComponent<Collider>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(ballLines(), (Lines{"ball enter box"}));
}

// The ball's own handler disables what it touched (a gap counts once) or destroys the next
// thing in its path; later contacts of the same step must not reach what is gone.
TEST_F(PhysicsContacts, HandlerThatDisablesOrDestroysMidStep) {
    GameObject* ball = makeBall({0, 0, 0}, 0.3f);
    GameObject* first = makeBox("first", {0, 0, 1}, {2, 2, 0.01f});
    makeBox("second", {0, 0, 2}, {2, 2, 0.01f});
    GameObject* third = makeBox("third", {0, 0, 3}, {2, 2, 0.5f});
    // Runs while the contacts of the step are still being delivered. first is disabled before its
    // own side is called, and second is gone before its turn, though it lay in the path.
    ball->getComponent<ContactRecorder>()->onEnter = [&](Collider& other) {
        if (other.gameObject().name() == "first") {
            other.setEnabled(false);
            world.destroyImmediate(world.find("second"));
        }
        // A plain destroy this time, which must silence third's own recorder just as well: no line
        // third enter ball follows.
        if (other.gameObject().name() == "third") world.destroy(third);
    };
    steps(1);
    mover->velocity = {0, 0, 150};  // 3 units: reaches into the third box
    steps(1);
    EXPECT_EQ(lines, (Lines{"ball enter first", "ball enter third"}));
    lines.clear();
    steps(3);
    EXPECT_EQ(lines, Lines{}) << "no exit from a disabled collider or a destroyed object";
    EXPECT_FALSE(first->getComponent<Collider>()->enabled());
}

TEST_F(PhysicsContacts, BallDestroyedByWhatItTouchedEndsTheStep) {
    GameObject* ball = makeBall({0, 0, 0}, 0.3f);
    GameObject* first = makeBox("first", {0, 0, 1}, {2, 2, 0.01f});
    makeBox("second", {0, 0, 2}, {2, 2, 0.01f});
    // The ball is called before first, so both enter lines exist when the ball goes. After that,
    // neither the exit from first nor the contact with second may come.
    first->getComponent<ContactRecorder>()->onEnter = [&](Collider&) { world.destroyImmediate(ball); };
    steps(1);
    mover->velocity = {0, 0, 150};
    steps(2);
    EXPECT_EQ(lines, (Lines{"ball enter first", "first enter ball"}));
}

TEST_F(PhysicsContacts, ObjectDestroyedMidContactGetsNoMoreCalls) {
    GameObject* ball = makeBall();
    GameObject* box = makeBox("box", {0, 0, 0}, {4, 4, 4});
    steps(2);
    lines.clear();
    world.destroy(box);
    steps(3);
    EXPECT_EQ(lines, Lines{});
    world.destroy(ball);
    steps(1);
    ASSERT_NE(world.findService<Physics>(), nullptr);
    // With both objects gone the physics must hold no collider, or it would go on counting
    // destroyed ones.
    EXPECT_EQ(world.findService<Physics>()->colliderCount(), 0u);
}

// A collider below the body moves with it; its contacts also reach the body's object.
TEST_F(PhysicsContacts, ContactsReachTheBodyObjectAndTheOtherSide) {
    GameObject* carrier = world.createObject("carrier");
    carrier->addComponent<Rigidbody>();
    carrier->addComponent<ContactRecorder>()->out = &lines;
    auto* move = carrier->addComponent<Mover>();
    GameObject* model = carrier->createChild("model");
    model->addComponent<SphereCollider>()->setTrigger(true);
    model->addComponent<ContactRecorder>()->out = &lines;
    makeBox("gem", {0, 0, 1.5f}, {0.2f, 0.2f, 0.2f});
    steps(1);
    move->velocity = {0, 0, 150};
    steps(1);
    // The collider's own object is told first, then the object with the body, then the other side,
    // whose call names model, the collider's object, and not carrier. Moving 3 units passes the
    // gem at 1.5, so all three exits follow in the same step.
    EXPECT_EQ(lines, (Lines{"model enter gem", "carrier enter gem", "gem enter model", "model exit gem", "carrier exit gem",
                            "gem exit model"}));
}

TEST_F(PhysicsContacts, TwoBodiesMeetOnce) {
    makeBall();
    GameObject* other = world.createObject("other");
    other->transform().setLocalPosition({0, 0, 3});
    other->addComponent<BoxCollider>()->setTrigger(true);
    other->addComponent<Rigidbody>();
    other->addComponent<ContactRecorder>()->out = &lines;
    steps(1);
    // Placed directly instead of by a mover. Both sides have a body, so a pair handled once per
    // body would give four lines instead of two.
    other->transform().setLocalPosition({0, 0, 0.5f});
    steps(1);
    EXPECT_EQ(lines, (Lines{"ball enter other", "other enter ball"}));
}

TEST_F(PhysicsContacts, MeshWithIndicesOutOfRangeKeepsItsGoodTriangles) {
    auto bad = std::make_shared<CollisionMesh>();
    bad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Read in threes: 0, 1, 2 is usable, 0, 2, 99 names a vertex beyond the four, and the last 3
    // starts a triangle it cannot complete. The warning counts the 99 and the 3.
    bad->indices = {0, 1, 2, 0, 2, 99, 3};
    // Placed over the diagonal y = x, an edge of the one good triangle, so the ball meets that
    // triangle on its way through z = 2.
    makeBall({0.5f, 0.5f, 0});
    GameObject* wall = world.createObject("wall");
    wall->transform().setLocalPosition({0, 0, 2});
    auto* mc = wall->addComponent<MeshCollider>();
    mc->setTrigger(true);
    mc->setMesh(bad);
    EXPECT_TRUE(logged(log::Level::Warn, "mesh collider: 1 indices out of range, 1 left over"));
    steps(1);
    mover->velocity = {0, 0, 150};
    steps(1);
    EXPECT_EQ(ballLines(), (Lines{"ball enter wall", "ball exit wall"}));
}

}  // namespace
