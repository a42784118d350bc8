// Drawing between fixed steps: the drawn position is smoothed, the simulated one untouched.

#include <gtest/gtest.h>

#include "platform/render/Interpolation.h"
#include "support/TestWorld.h"

namespace {

class StepMover : public platform::ComponentOf<StepMover> {
public:
    void fixedUpdate() override { transform().translate({0.0f, 0.0f, 1.0f}); }
};

class Interpolation : public testing_support::TestWorld {};

TEST_F(Interpolation, DrawsBetweenTheLastTwoStepsAndRestoresTheSimulatedPosition) {
    platform::GameObject* o = world.createObject("Carrier");
    o->addComponent<StepMover>();
    o->addComponent<platform::FixedStepInterpolation>();
    world.step(0.0f);   // starts
    world.step(0.02f);  // step 1: z = 1
    world.step(0.03f);  // step 2 at 0.04: z = 2; 0.01 s left over = half a step
    ASSERT_FLOAT_EQ(o->transform().localPosition().z, 2.0f);
    platform::beginInterpolatedDraw(world);
    EXPECT_NEAR(o->transform().localPosition().z, 1.5f, 1e-4f);
    platform::endInterpolatedDraw(world);
    EXPECT_FLOAT_EQ(o->transform().localPosition().z, 2.0f);
}

TEST_F(Interpolation, AJumpOutsideTheStepsIsDrawnWhereItLanded) {
    platform::GameObject* o = world.createObject("Carrier");
    o->addComponent<StepMover>();
    o->addComponent<platform::FixedStepInterpolation>();
    world.step(0.0f);
    world.step(0.03f);
    o->transform().setLocalPosition({0.0f, 0.0f, 50.0f});  // a teleport between steps
    platform::beginInterpolatedDraw(world);
    EXPECT_FLOAT_EQ(o->transform().localPosition().z, 50.0f);
    platform::endInterpolatedDraw(world);
}

}  // namespace
