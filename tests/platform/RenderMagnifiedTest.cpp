// Draw order of opaque meshes, and a texture sampled from its largest level alone where a
// material says it is magnified over the whole mesh: the same pixels as the mipmapped filter.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace {

constexpr int kWidth = 480, kHeight = 720;
constexpr float kRadius = 4.5f, kLength = 16.0f;

class RenderMagnified : public render_tests::OffscreenRenderTest<kWidth, kHeight> {
protected:
    // The main camera at depth z, over black.
    platform::GameObject* addCameraAt(float z) {
        platform::GameObject& cam = addCamera({0.0f, 0.0f, 0.0f, 1.0f})->gameObject();
        cam.transform().setLocalPosition({0.0f, 0.0f, z});
        return &cam;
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
};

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
        platform::GameObject* cam = addCameraAt(c.cameraZ);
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
        EXPECT_EQ(render_tests::countDiffering(drawn, mipmapped), 0u);
        world.destroy(world.find("Tube"));
        world.destroy(cam);
        world.step(0.0f);
    }
}

TEST_F(RenderMagnified, OpaqueMeshesOfALowerSortingOrderAreDrawnFirst) {
    addCameraAt(0.0f);
    // Two quads in one place: the first drawn keeps the pixels (the depth test passes only
    // what is nearer). The one made first would be drawn first by distance alone.
    auto quad = [&](glm::vec4 colour, int order) {
        addQuad(colour)->getComponent<platform::MeshRenderer>()->setSortingOrder(order);
    };
    quad({1.0f, 0.0f, 0.0f, 1.0f}, 1);
    quad({0.0f, 1.0f, 0.0f, 1.0f}, 0);
    world.step(0.0f);
    s_renderer->render(world);
    EXPECT_EQ(s_renderer->readPixel(kWidth / 2, kHeight / 2), glm::u8vec4(0, 255, 0, 255));
}

}  // namespace
