// The drawing point of the frame: a scene that a switch just made is drawn only once what its
// starts created has started too, so no half-made frame (template colours, no skin) is seen.

#include <memory>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "support/ProbeRenderer.h"
#include "support/TestWorld.h"

namespace {

using platform::ComponentOf;

// Painted when it starts, like a segment taking the run's colours.
class Paint : public ComponentOf<Paint> {
public:
    static inline int painted = 0;
    void start() override { ++painted; }
};

// Makes `count` painted children when it starts, like a run screen building its segments.
class Builder : public ComponentOf<Builder> {
public:
    int count = 3;
    void start() override {
        for (int i = 0; i < count; ++i) gameObject().createChild("Segment")->addComponent<Paint>();
    }
};

// Makes one more object with a start every frame, for ever.
class Spawner : public ComponentOf<Spawner> {
public:
    void update() override { gameObject().createChild("Spark")->addComponent<Paint>(); }
};

class RenderService : public testing_support::TestWorld {
protected:
    testing_support::ProbeRenderer& install(std::function<bool()> probe) {
        auto spy = std::make_unique<testing_support::ProbeRenderer>(std::move(probe));
        testing_support::ProbeRenderer& ref = *spy;
        world.service<platform::RenderService>().setRenderer(std::move(spy));
        return ref;
    }
};

TEST_F(RenderService, ANewSceneIsFirstDrawnWhenWhatItsStartsMadeHasStarted) {
    Paint::painted = 0;
    world.registerScene("Menu", [](platform::World& w) { w.createObject("Menu"); });
    world.registerScene("Run", [](platform::World& w) { w.createObject("MainView")->addComponent<Builder>(); });
    world.loadSceneNow("Menu");
    testing_support::ProbeRenderer& spy = install([] { return Paint::painted == 3; });
    auto& service = world.service<platform::RenderService>();

    world.step(0.02f);
    ASSERT_TRUE(service.frameDrawn()) << "a scene with nothing left to start draws at once";
    spy.seen.clear();
    world.loadSceneAsync("Run");
    for (int i = 0; i < platform::World::kSceneSettleFrames && spy.seen.empty(); ++i) {
        world.step(0.02f);
        EXPECT_EQ(service.frameDrawn(), !spy.seen.empty());
    }
    ASSERT_FALSE(spy.seen.empty()) << "the run scene is never drawn";
    EXPECT_TRUE(spy.seen.front()) << "the first frame drawn shows segments that have not started";
    world.step(0.02f);
    EXPECT_TRUE(service.frameDrawn());
}

TEST_F(RenderService, ASceneThatNeverSettlesIsStillDrawnAfterTheLimit) {
    world.registerScene("Busy", [](platform::World& w) { w.createObject("Busy")->addComponent<Spawner>(); });
    testing_support::ProbeRenderer& spy = install([] { return true; });
    world.loadSceneAsync("Busy");
    for (int i = 0; i < platform::World::kSceneSettleFrames - 1; ++i) world.step(0.02f);
    EXPECT_TRUE(spy.seen.empty());
    world.step(0.02f);
    EXPECT_EQ(spy.seen.size(), 1u) << "the last frame of the limit is drawn";
    EXPECT_TRUE(world.sceneReady());
}

}  // namespace
