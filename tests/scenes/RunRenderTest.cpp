// A run frame drawn by the OpenGL backend on SDL's offscreen driver: the far end of the tube
// shows the skin's background colour, a revealed wall shows the run's obstacle colour, the
// points label is drawn, and the hidden start overlay is not.

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/TunnelView.h"
#include "scenes/RunSceneFixture.h"

namespace gyro::testing {
namespace {

platform::GlRenderer* renderer() {
    // Made once and kept to the end of the process (see RenderTest).
    static platform::GlRenderer* r = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::WindowOptions o;
        o.fitToScreen = false;
        return platform::GlRenderer::create(platform::Window::create(o)).release();
    }();
    return r;
}

// Where a world point lands on the 720 x 1280 screen (x from the left, y from the top).
glm::ivec2 project(const glm::vec3& world) {
    platform::Camera* cam = platform::Camera::main();
    const glm::vec4 clip = cam->projectionMatrix(720.0f / 1280.0f) * cam->viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * 720.0f), static_cast<int>((0.5f - ndc.y * 0.5f) * 1280.0f)};
}

float distance(glm::u8vec4 px, glm::vec4 colour) {
    return glm::length(glm::vec3(px.r, px.g, px.b) / 255.0f - glm::vec3(colour));
}

class RunRender : public RunSceneFixture {};

TEST_F(RunRender, TheFrameShowsSkinObstacleColourAndLabels) {
    platform::GlRenderer* r = renderer();
    ASSERT_NE(r, nullptr) << "no OpenGL 3.3 context on the offscreen driver";
    user.RTunnelInd = 2;  // a dark skin: black background
    user.BallCBuyTp[2] = 1;
    MainView& v = startRun(0);
    gm.m_isWudi = true;  // nobody steers: keep the ball alive while the walls come into view
    run(7.5f);

    // The far end of the tube, past the fog's end, is the background colour.
    const glm::vec3 carrierPos = carrier().transform().position();
    r->render(world);
    const glm::u8vec4 far = r->readPixel(project(carrierPos + glm::vec3(0, 0, 300)).x, project(carrierPos + glm::vec3(0, 0, 300)).y);
    EXPECT_LT(distance(far, AppConst::m_bgColors[2]), 0.08f) << int(far.r) << "," << int(far.g) << "," << int(far.b);

    // A revealed wall, seen where it stands opposite its gap, takes the run's obstacle colour
    // (shaded, so its hue is compared: nearer the obstacle colour than the tube's).
    // Each wall keeps the colour drawn when its segment started (a new endless piece draws a
    // new one), so the wall is compared with its own, which must come from the dark palette.
    platform::GameObject* wall = nullptr;
    glm::vec4 trap{0.0f};
    for (const auto& seg : v.m_tunnels)
        if (auto* tv = seg ? seg->getComponent<TunnelView>() : nullptr; tv && tv->revealed() && !wall)
            for (auto& ref : tv->m_TrapMeshRenderer)
                if (ref && ref->gameObject().activeInHierarchy() && ref->gameObject().transform().position().z > carrierPos.z + 8.0f) {
                    wall = &ref->gameObject();
                    trap = ref->material().color();
                    break;
                }
    ASSERT_NE(wall, nullptr) << "no revealed wall ahead";
    EXPECT_NE(std::find_if(MainView::m_trapColors2.begin(), MainView::m_trapColors2.end(),
                           [&](const glm::vec4& c) { return glm::vec3(c) == glm::vec3(trap); }),
              MainView::m_trapColors2.end());
    // Walls are open downwards at their gap (270 degrees in their own frame): look up.
    const glm::vec3 onWall = wall->transform().transformPoint({0.0f, 3.0f, 0.0f});
    const glm::ivec2 at = project(onWall);
    const glm::u8vec4 px = r->readPixel(at.x, at.y);
    glm::vec3 got = glm::vec3(px.r, px.g, px.b) / 255.0f;
    got /= std::max(std::max(got.r, got.g), std::max(got.b, 1e-3f));
    glm::vec3 want = glm::vec3(trap) / std::max(std::max(trap.r, trap.g), std::max(trap.b, 1e-3f));
    EXPECT_LT(glm::length(got - want), 0.35f) << "wall pixel " << int(px.r) << "," << int(px.g) << "," << int(px.b);

    // The points label is drawn in its colour; the hidden start overlay leaves no trace.
    platform::Text* points = v.m_scoreTxt.get();
    ASSERT_NE(points, nullptr);
    points->setText("888");
    points->setColor({1.0f, 0.0f, 1.0f, 1.0f});
    r->render(world);
    const auto rect = points->gameObject().getComponent<platform::RectTransform>()->screenRect();
    ASSERT_TRUE(rect.has_value());
    int magenta = 0;
    for (int y = static_cast<int>(rect->y); y < static_cast<int>(rect->y + rect->height); y += 2)
        for (int x = static_cast<int>(rect->x); x < static_cast<int>(rect->x + rect->width); x += 2) {
            const glm::u8vec4 p = r->readPixel(x, 1280 - 1 - y);
            if (p.r > 200 && p.g < 60 && p.b > 200) ++magenta;
        }
    EXPECT_GT(magenta, 20) << "the label's glyphs";
    ASSERT_NE(v.m_mainMenuView.get(), nullptr);
    EXPECT_FALSE(v.m_mainMenuView->activeInHierarchy());
}

}  // namespace
}  // namespace gyro::testing
