#pragma once
// The render tests' fixture: the process's offscreen renderer (support/OffscreenRenderer.h) at
// a suite's size, put back to drawing at full scale before each test, and the camera, quad and
// canvas rectangles the tests draw with.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/OffscreenRenderer.h"
#include "support/TestWorld.h"

namespace render_tests {

// The renderer is one for the whole test process, so whatever a test set on it (a render scale,
// dynamic resolution) would reach the suites after it: each test starts from the default.
template <int Width, int Height>
class OffscreenRenderTest : public testing_support::TestWorld {
protected:
    static void SetUpTestSuite() { s_renderer = testing_support::offscreenRenderer({Width, Height}); }

    void SetUp() override {
        ASSERT_NE(s_renderer, nullptr) << "no OpenGL 3.3 context on the offscreen driver";
        s_renderer->setDynamicResolution(0.0);
        s_renderer->setRenderScale(1.0f);
    }

    // The main camera, at the origin looking along +z.
    platform::Camera* addCamera(glm::vec4 background, std::uint32_t mask = 0xFFFFFFFFu) {
        platform::GameObject* cam = world.createObject("Main Camera");
        cam->setTag("MainCamera");
        auto* c = cam->addComponent<platform::Camera>();
        c->backgroundColor = background;
        c->cullingMask = mask;
        return c;
    }

    // An unlit quad 5 units in front of the camera, filling the middle of the view.
    platform::GameObject* addQuad(glm::vec4 color, int layer = 0) {
        platform::GameObject* q = world.createObject("Quad");
        q->setLayer(layer);
        q->transform().setLocalPosition({0, 0, 5});
        auto mat = std::make_shared<platform::Material>("Game/Unlit");
        mat->setColor(color);
        q->addComponent<platform::MeshRenderer>(std::make_shared<platform::Mesh>(platform::Mesh::quad(2.0f)), mat);
        return q;
    }

    // A canvas over the whole screen at scale 1.
    platform::GameObject* canvas() {
        world.service<platform::Screen>().setSize(Width, Height);
        platform::GameObject* root = world.createObject("Canvas");
        auto* c = root->addComponent<platform::Canvas>();
        c->setReferenceResolution({Width, Height});
        return root;
    }

    // A child of `parent` filling the share of it between the anchors `min` and `max`.
    platform::GameObject* child(platform::GameObject* parent, const char* name, glm::vec2 min, glm::vec2 max) {
        platform::GameObject* o = parent->createChild(name);
        auto* rt = o->addComponent<platform::RectTransform>();
        rt->setAnchors(min, max);
        rt->setSizeDelta({0, 0});
        return o;
    }

    // Every pixel of the last frame, row by row from the bottom.
    static std::vector<glm::u8vec4> frame() { return s_renderer->readPixels(0, 0, Width, Height); }

    static inline platform::GlRenderer* s_renderer = nullptr;
};

// How many pixels two frames differ in; a pixel that only one of them has differs.
inline std::size_t countDiffering(const std::vector<glm::u8vec4>& a, const std::vector<glm::u8vec4>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t differing = std::max(a.size(), b.size()) - common;
    for (std::size_t i = 0; i < common; ++i) differing += a[i] != b[i];
    return differing;
}

}  // namespace render_tests
