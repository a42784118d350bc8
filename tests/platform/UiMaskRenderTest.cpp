// A mask clips what its subtree draws to its own rectangle, and nested masks to their overlap.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

class MaskRender : public testing_support::TestWorld {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::WindowOptions o;
        o.width = 160;
        o.height = 240;
        o.fitToScreen = false;
        s_renderer = platform::GlRenderer::create(platform::Window::create(o)).release();
    }

    platform::GameObject* rectChild(platform::GameObject* parent, const char* name, glm::vec2 min, glm::vec2 max) {
        platform::GameObject* o = parent->createChild(name);
        auto* rt = o->addComponent<platform::RectTransform>();
        rt->setAnchors(min, max);
        rt->setSizeDelta({0, 0});
        return o;
    }

    platform::GameObject* scene() {
        platform::GameObject* cam = world.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<platform::Camera>()->backgroundColor = {0, 0, 0, 1};
        world.service<platform::Screen>().setSize(160, 240);
        platform::GameObject* root = world.createObject("Canvas");
        root->addComponent<platform::Canvas>()->setReferenceResolution({160, 240});
        return root;
    }

    // readPixel counts rows from the top.
    bool red(int x, int yFromTop) const { return s_renderer->readPixel(x, yFromTop) == glm::u8vec4(255, 0, 0, 255); }

    static platform::GlRenderer* s_renderer;
};

platform::GlRenderer* MaskRender::s_renderer = nullptr;

TEST_F(MaskRender, ASubtreeIsDrawnOnlyInsideItsMasks) {
    ASSERT_NE(s_renderer, nullptr);
    platform::GameObject* root = scene();
    platform::GameObject* left = rectChild(root, "LeftHalf", {0, 0}, {0.5f, 1});
    left->addComponent<platform::Mask>();
    // An image far larger than its mask.
    platform::GameObject* big = rectChild(left, "Big", {-1, -1}, {3, 2});
    big->addComponent<platform::Image>()->setColor({1, 0, 0, 1});
    world.step(0.0f);
    s_renderer->render(world);
    EXPECT_TRUE(red(20, 20));
    EXPECT_TRUE(red(70, 220));
    EXPECT_FALSE(red(100, 120)) << "right of the mask";

    // A mask inside it, over the upper half of the screen: only the overlap stays.
    platform::GameObject* upper = rectChild(left, "Upper", {0, 0.5f}, {2, 1});
    upper->addComponent<platform::Mask>();
    big->transform().setParent(&upper->transform(), false);
    world.step(0.0f);
    s_renderer->render(world);
    EXPECT_TRUE(red(20, 20));
    EXPECT_FALSE(red(20, 200)) << "below the inner mask";
    EXPECT_FALSE(red(120, 20)) << "outside the outer mask";

    // Without the masks the image covers the screen, and nothing clips what follows.
    for (auto* m : {left->getComponent<platform::Mask>(), upper->getComponent<platform::Mask>()}) m->setEnabled(false);
    s_renderer->render(world);
    EXPECT_TRUE(red(120, 200));
}

}  // namespace
