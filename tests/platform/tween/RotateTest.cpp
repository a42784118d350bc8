/*
 * Checks rotation tweens in their two modes by stepping a test world frame by frame and reading
 * the transform. Beyond360 drives the Euler angles straight to the target numbers, while Add turns
 * the object by an amount on top of whatever rotation it has. Angles are compared where the number
 * of turns matters. Where only the orientation counts, quaternions are compared by the absolute
 * value of their dot product, because q and -q are the same orientation.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace {

namespace tw = platform::tween;
using platform::GameObject;
using platform::Transform;
using tw::Ease;
using tw::RotateMode;

class RotateTest : public testing_support::TestWorld {
protected:
    GameObject* make() { return world.createObject("wheel"); }
    glm::vec3 euler(GameObject* o) const { return o->transform().localEulerAngles(); }
};

// Same orientation, whatever the Euler angles that spell it.
void expectSameTurn(const glm::quat& a, const glm::quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

TEST_F(RotateTest, Beyond360MovesTheAnglesWithoutReducingThem) {
    struct Case {
        // The expected half is the plain average of the angles, as in (30 + 720) / 2 = 375.
        glm::vec3 start, target, half;
    };
    const Case cases[] = {
        {{0, 0, 0}, {360, 0, 0}, {180, 0, 0}},  // one full turn, not a standstill
        {{30, 0, 0}, {720, 0, 0}, {375, 0, 0}},
        {{0, 10, 350}, {0, 10, -10}, {0, 10, 170}},  // the long way round, as asked
    };
    for (const Case& c : cases) {
        GameObject* o = make();
        o->transform().setLocalEulerAngles(c.start);
        // Linear is asked for because the default ease would not be at the midpoint after half the
        // time.
        tw::rotateLocal(o->transform(), c.target, 1.0f, RotateMode::Beyond360).ease(Ease::Linear);
        frames(2, 0.25f);
        EXPECT_NEAR(glm::distance(euler(o), c.half), 0.0f, 1e-3f);
        frames(2, 0.25f);
        EXPECT_EQ(euler(o), c.target);
        platform::destroyImmediate(o);
    }
}

// The prize wheel's turn: twelve turns plus k sectors, eased in-out, at 60 frames a second.
TEST_F(RotateTest, AddingTwelveTurnsPlusSectorsEndsThatFarPastTheStart) {
    for (int k : {0, 1, 3, 7}) {
        SCOPED_TRACE(k);
        GameObject* o = make();
        o->transform().setLocalEulerAngles({0, 0, 10});
        const glm::quat start = o->transform().localRotation();
        // Twelve turns are 4320 degrees, and each sector adds 45: k = 3 gives 4455.
        const float turn = 4320.0f + 45.0f * static_cast<float>(k);
        bool ended = false;
        tw::rotateLocal(o->transform(), {0, 0, turn}, 5.0f, RotateMode::Add).ease(Ease::InOutSine).onComplete([&] {
            ended = true;
        });
        frames(150, 1.0f / 60.0f);
        EXPECT_FALSE(ended);
        // Half time is 150 frames, where InOutSine stands at one half: for k = 1 the angle is 10 +
        // 4365 / 2 = 2192.5. The wheel is at its fastest here, so small rounding in the time
        // shows; hence the wider tolerance.
        EXPECT_NEAR(euler(o).z, 10.0f + turn / 2.0f, 0.05f);
        // One frame more than the other half, because 300 rounded steps of 1/60 may add up to just
        // under 5 seconds.
        frames(151, 1.0f / 60.0f);
        EXPECT_TRUE(ended);
        EXPECT_NEAR(euler(o).z, 10.0f + turn, 1e-3f);
        // Whole turns drop out of the orientation, which leaves the sectors alone.
        expectSameTurn(o->transform().localRotation(), start * Transform::eulerToQuat({0, 0, 45.0f * static_cast<float>(k)}));
        platform::destroyImmediate(o);
    }
}

TEST_F(RotateTest, AddTurnsAboutTheObjectsOwnAxes) {
    GameObject* o = make();
    o->transform().setLocalEulerAngles({0, 90, 30});
    const glm::quat start = o->transform().localRotation();
    tw::rotateLocal(o->transform(), {90, 0, 0}, 1.0f, RotateMode::Add);
    frames(5, 0.25f);
    // The added turn stands on the right of the start rotation, which makes it a turn about the
    // object's own axes. With the factors swapped it would be about the parent's axes, a different
    // result for this tilted start.
    expectSameTurn(o->transform().localRotation(), start * Transform::eulerToQuat({90, 0, 0}));
}

// Add keeps what others do to the rotation meanwhile; Beyond360 owns the angles.
TEST_F(RotateTest, AddComposesWithOtherTurnsMadeMeanwhile) {
    GameObject* o = make();
    tw::rotateLocal(o->transform(), {0, 0, 90}, 1.0f, RotateMode::Add).ease(Ease::Linear);
    for (int i = 0; i < 4; ++i) {
        // Each frame the tween may add just its own 22.5 degrees. If it wrote start plus progress
        // instead, the steering would be lost and the end would be 90, not 90 + 4 * 5 = 110.
        o->transform().rotate({0, 0, 5});  // steering
        frames(1, 0.25f);
    }
    EXPECT_NEAR(euler(o).z, 110.0f, 1e-4f);
}

TEST_F(RotateTest, AddingFullTurnsForeverComesBackToTheStartEachLoop) {
    GameObject* o = make();
    o->transform().setLocalEulerAngles({0, 20, 0});
    tw::rotateLocal(o->transform(), {0, 360, 0}, 1.0f, RotateMode::Add).ease(Ease::Linear).loops(tw::kForever);
    for (int second = 1; second <= 3; ++second) {
        frames(2, 0.25f);
        // The reading is 20 + 180 = 200 in each loop, not 560 in the second, so full turns do not
        // pile up in the angles.
        EXPECT_NEAR(euler(o).y, 200.0f, 1e-3f) << "half way round in loop " << second;
        frames(2, 0.25f);
        // At the seam the orientation is compared, since 20 and 380 degrees are the same there.
        expectSameTurn(o->transform().localRotation(), Transform::eulerToQuat({0, 20, 0}));
    }
}

}  // namespace
