// Draw order of opaque meshes, and a texture sampled from its largest level alone where a
// material says it is magnified over the whole mesh: the same pixels as the mipmapped filter.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "support/OffscreenRenderer.h"
#include "support/TestWorld.h"

namespace {

constexpr int kWidth = 480, kHeight = 720;
constexpr float kRadius = 4.5f, kLength = 16.0f;

class RenderMagnified : public testing_support::TestWorld {
protected:
    static void SetUpTestSuite() { s_renderer = testing_support::offscreenRenderer({kWidth, kHeight}); }

    void SetUp() override { ASSERT_NE(s_renderer, nullptr) << "no OpenGL 3.3 context on the offscreen driver"; }

    platform::GameObject* addCamera(float z) {
        platform::GameObject* cam = world.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<platform::Camera>()->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        cam->transform().setLocalPosition({0.0f, 0.0f, z});
        return cam;
    }

    // The inside of a tube along +z from 0 to kLength, in a texture of one-texel checks (any
    // minified texel would blur them), with the magnification statement of a tube or without.
    platform::Material& addTube(bool stated) {
        std::vector<platform::Texture::Rgba8> px(128 * 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                px[static_cast<std::size_t>(y * 128 + x)] =
                    (x + y) % 2 ? platform::Texture::Rgba8{250, 40, 40, 255} : platform::Texture::Rgba8{20, 200, 90, 255};
        auto mat = std::make_shared<platform::Material>("Game/Unlit");
        mat->setMainTexture(std::make_shared<platform::Texture>(128, 128, std::move(px)));
        if (stated) mat->setFloat("_MagnifiedWithin", kRadius * kLength);
        platform::GameObject* tube = world.createObject("Tube");
        auto mesh = std::make_shared<platform::Mesh>(platform::Mesh::tube(kRadius, 0.0f, kLength, 32));
        return tube->addComponent<platform::MeshRenderer>(mesh, mat)->material();
    }

    static std::vector<glm::u8vec4> frame() { return s_renderer->readPixels(0, 0, kWidth, kHeight); }

    static platform::GlRenderer* s_renderer;
};

platform::GlRenderer* RenderMagnified::s_renderer = nullptr;

TEST_F(RenderMagnified, AMeshMagnifiedAllOverIsSampledFromItsLargestLevelToTheSamePixels) {
    struct Case {
        const char* name;
        float cameraZ;
        int magnifiedDraws;
    };
    // At this size a texel of the tube stays within 0.7 pixel out to a view depth of about 15.6.
    const Case cases[] = {{"seen from its near end", 0.5f, 1}, {"seen from further back", -6.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject* cam = addCamera(c.cameraZ);
        addTube(false);
        world.step(0.0f);
        s_renderer->render(world);
        EXPECT_EQ(s_renderer->stats().magnifiedDraws, 0);
        const std::vector<glm::u8vec4> mipmapped = frame();

        world.destroy(world.find("Tube"));
        addTube(true);
        world.step(0.0f);
        s_renderer->render(world);
        EXPECT_EQ(s_renderer->stats().magnifiedDraws, c.magnifiedDraws);
        const std::vector<glm::u8vec4> drawn = frame();
        ASSERT_EQ(drawn.size(), mipmapped.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != mipmapped[i]) ++differing;
        EXPECT_EQ(differing, 0u);
        world.destroy(world.find("Tube"));
        world.destroy(cam);
        world.step(0.0f);
    }
}

TEST_F(RenderMagnified, OpaqueMeshesOfALowerSortingOrderAreDrawnFirst) {
    addCamera(0.0f);
    // Two quads in one place: the first drawn keeps the pixels (the depth test passes only
    // what is nearer). The one made first would be drawn first by distance alone.
    auto quad = [&](glm::vec4 colour, int order) {
        platform::GameObject* q = world.createObject("Quad");
        q->transform().setLocalPosition({0, 0, 5});
        auto mat = std::make_shared<platform::Material>("Game/Unlit");
        mat->setColor(colour);
        auto* mr = q->addComponent<platform::MeshRenderer>(std::make_shared<platform::Mesh>(platform::Mesh::quad(2.0f)), mat);
        mr->setSortingOrder(order);
    };
    quad({1.0f, 0.0f, 0.0f, 1.0f}, 1);
    quad({0.0f, 1.0f, 0.0f, 1.0f}, 0);
    world.step(0.0f);
    s_renderer->render(world);
    EXPECT_EQ(s_renderer->readPixel(kWidth / 2, kHeight / 2), glm::u8vec4(0, 255, 0, 255));
}

}  // namespace
