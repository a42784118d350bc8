// A run frame drawn by the OpenGL backend on SDL's offscreen driver: the far end of the tube
// shows the skin's background colour, a revealed wall shows the run's obstacle colour, the
// points label is drawn, and the hidden start overlay is not; the counters read over every
// colour the tube and its obstacles take.

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "levels/AppConst.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/TunnelView.h"
#include "services/Accessibility.h"
#include "scenes/RunSceneFixture.h"
#include "support/OffscreenRenderer.h"

namespace gyro::testing {
namespace {

platform::GlRenderer* renderer() { return testing_support::offscreenRenderer(); }

// Where a world point lands on the 720 x 1280 screen (x from the left, y from the top).
glm::ivec2 project(const glm::vec3& world) {
    platform::Camera* cam = platform::Camera::main();
    const glm::vec4 clip = cam->projectionMatrix(720.0f / 1280.0f) * cam->viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * 720.0f), static_cast<int>((0.5f - ndc.y * 0.5f) * 1280.0f)};
}

float distance(glm::u8vec4 px, glm::vec4 colour) { return glm::length(glm::vec3(px.r, px.g, px.b) / 255.0f - glm::vec3(colour)); }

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
    const glm::u8vec4 far =
        r->readPixel(project(carrierPos + glm::vec3(0, 0, 300)).x, project(carrierPos + glm::vec3(0, 0, 300)).y);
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
                if (ref && ref->gameObject().activeInHierarchy() &&
                    ref->gameObject().transform().position().z > carrierPos.z + 8.0f) {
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

// The run's counters keep their colours and read over every skin's background and every
// obstacle colour: whatever lies under a label, at least half as many of its pixels as its
// glyphs cover stand out from it by a contrast of 3 to 1 or more.
TEST_F(RunRender, TheCountersReadOverEverySkinAndObstacleColour) {
    platform::GlRenderer* r = renderer();
    ASSERT_NE(r, nullptr) << "no OpenGL 3.3 context on the offscreen driver";
    MainView& v = startRun(3);
    std::vector<glm::vec4> backgrounds(AppConst::m_bgColors.begin() + 1, AppConst::m_bgColors.end());
    backgrounds.insert(backgrounds.end(), MainView::m_trapColors1.begin(), MainView::m_trapColors1.end());
    backgrounds.insert(backgrounds.end(), MainView::m_trapColors2.begin(), MainView::m_trapColors2.end());
    // The input area lies under every label: painted opaque, it is the background they stand on.
    auto* under = world.find("TouchArea")->getComponent<platform::Image>();
    v.m_scoreTxt->gameObject().setActive(true);
    v.m_scoreTxt->setText("888");
    v.m_coinTxt->setText("88");
    v.m_sliVal->setText("88%");
    const platform::Color white{1, 1, 1, 1};
    for (platform::Text* label : {v.m_scoreTxt.get(), v.m_coinTxt.get(), v.m_sliVal.get(), v.m_misNLv.get()}) {
        // The scene's ink, and white as the dark skins make it.
        for (const platform::Color fill : {label->color(), white}) {
            label->setColor(fill);
            const auto rect = label->rectTransform()->screenRect();
            ASSERT_TRUE(rect.has_value());
            auto pixelsOver = [&](glm::vec4 back) {
                under->setColor({back.r, back.g, back.b, 1.0f});
                r->render(world);
                return testing_support::readArea(*r, *rect);
            };
            // The glyphs' own pixels, counted over black or white, whichever lies further from them.
            const glm::vec3 ink = glm::vec3(fill) * 255.0f;
            const float light = 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b;
            int body = 0;
            for (const glm::u8vec4 p : pixelsOver(glm::vec4(light > 0.5f ? 0.0f : 1.0f)).rgba)
                if (glm::length(glm::vec3(p) - ink) < 40.0f) ++body;
            ASSERT_GT(body, 0) << label->gameObject().name() << " draws nothing";
            for (const glm::vec4& back : backgrounds) {
                const glm::u8vec4 base(glm::round(glm::vec3(back) * 255.0f), 255);
                int standing = 0;
                for (const glm::u8vec4 p : pixelsOver(back).rgba)
                    if (testing_support::contrast(p, base) >= 3.0) ++standing;
                EXPECT_GE(standing, body / 2)
                    << standing << "/" << body << " " << label->gameObject().name() << " in " << fill.r << "," << fill.g << ","
                    << fill.b << " over " << back.r << "," << back.g << "," << back.b;
            }
        }
    }
}

// With colour-independent obstacles every revealed wall wears its black and white outline and
// stripes: over every skin and obstacle colour the frame holds far more pure black and pure white
// pixels than the same frame without the option, which draws none of them.
TEST_F(RunRender, OutlinedObstaclesShowTheirPatternOverEverySkinAndObstacleColour) {
    platform::GlRenderer* r = renderer();
    ASSERT_NE(r, nullptr) << "no OpenGL 3.3 context on the offscreen driver";
    MainView& v = startRun(0);
    gm.m_isWudi = true;  // nobody steers: keep the ball alive while the walls come into view
    // On until a revealed wall stands a few units ahead, nearer than the fog.
    auto wallAhead = [&] {
        const float z = carrier().transform().position().z;
        for (const auto& seg : v.m_tunnels)
            if (auto* tv = seg ? seg->getComponent<TunnelView>() : nullptr; tv && tv->revealed())
                for (auto& ref : tv->m_TrapMeshRenderer)
                    if (ref && ref->gameObject().activeInHierarchy()) {
                        const float ahead = ref->gameObject().transform().position().z - z;
                        if (ahead > 5.0f && ahead < 10.0f) return true;
                    }
        return false;
    };
    for (int i = 0; i < 1500 && !wallAhead(); ++i) frames(1, kFrame);
    ASSERT_TRUE(wallAhead()) << "no revealed wall came near in 30 s";
    struct Tones {
        int black = 0, white = 0;
    };
    auto draw = [&](bool outlined) {
        AccessibilityOptions o;
        o.colourIndependentObstacles = outlined;
        Accessibility::Instance().set(o);
        r->render(world);
        Tones t;
        for (const glm::u8vec4 p : r->readPixels(0, 0, 720, 1280)) {
            if (std::max({p.r, p.g, p.b}) <= 12) ++t.black;
            if (std::min({p.r, p.g, p.b}) >= 243) ++t.white;
        }
        return t;
    };
    auto paint = [&](int skin, glm::vec4 colour) {
        gm.m_runSkin = skin;
        v.changeTunnel(skin);
        for (const auto& seg : v.m_tunnels)
            if (auto* tv = seg ? seg->getComponent<TunnelView>() : nullptr) {
                user.RTunnelInd = skin;
                tv->Reflush();
                for (auto& wall : tv->m_TrapMeshRenderer)
                    if (wall) wall->material().setColor(colour);
            }
    };
    // Each skin with a colour of its palette, and one light and one dark skin with every colour.
    std::vector<std::pair<int, glm::vec4>> looks;
    for (int skin = 1; skin <= 20; ++skin) {
        const auto palette = MainView::trapPalette(skin);
        looks.emplace_back(skin, palette[static_cast<std::size_t>(skin) % palette.size()]);
    }
    for (const int skin : {1, 18})
        for (const glm::vec4& c : MainView::trapPalette(skin)) looks.emplace_back(skin, c);
    for (const auto& [skin, colour] : looks) {
        SCOPED_TRACE("skin " + std::to_string(skin) + ", obstacles " + std::to_string(colour.r) + "," + std::to_string(colour.g) +
                     "," + std::to_string(colour.b));
        paint(skin, colour);
        const Tones plain = draw(false), outlined = draw(true);
        EXPECT_GT(outlined.black - plain.black, 1500);
        EXPECT_GT(outlined.white - plain.white, 800);
    }
    Accessibility::Instance().set({});
}

// With the high-contrast HUD each counter is white on its dark plate over every skin's
// background and every obstacle colour: within the plate, the glyphs are white and the ground
// round them stands 7 to 1 or more below them. Off again, the labels are as they were.
TEST_F(RunRender, TheHighContrastHudIsWhiteOnDarkPlatesOverEveryBackground) {
    platform::GlRenderer* r = renderer();
    ASSERT_NE(r, nullptr) << "no OpenGL 3.3 context on the offscreen driver";
    MainView& v = startRun(3);
    v.m_scoreTxt->gameObject().setActive(true);
    v.m_scoreTxt->setText("888");
    v.m_coinTxt->setText("88");
    v.m_sliVal->setText("88%");
    std::vector<platform::Text*> labels = {v.m_scoreTxt.get(), v.m_coinTxt.get(), v.m_sliVal.get(), v.m_misNLv.get()};
    std::vector<platform::Color> before;
    for (platform::Text* t : labels) before.push_back(t->color());
    AccessibilityOptions o;
    o.highContrastHud = true;
    Accessibility::Instance().set(o);
    frames(1, kFrame);

    std::vector<glm::vec4> backgrounds(AppConst::m_bgColors.begin() + 1, AppConst::m_bgColors.end());
    backgrounds.insert(backgrounds.end(), MainView::m_trapColors1.begin(), MainView::m_trapColors1.end());
    backgrounds.insert(backgrounds.end(), MainView::m_trapColors2.begin(), MainView::m_trapColors2.end());
    auto* under = world.find("TouchArea")->getComponent<platform::Image>();
    const glm::u8vec4 white(255, 255, 255, 255);
    for (platform::Text* label : labels) {
        const std::string name = label->gameObject().name();
        platform::Transform* plateAt = label->transform().parent()->find(name + "Plate");
        ASSERT_NE(plateAt, nullptr) << name;
        ASSERT_TRUE(plateAt->gameObject().activeInHierarchy()) << name << ": no plate";
        const auto rect = plateAt->gameObject().getComponent<platform::RectTransform>()->screenRect();
        ASSERT_TRUE(rect.has_value());
        for (const glm::vec4& back : backgrounds) {
            under->setColor({back.r, back.g, back.b, 1.0f});
            r->render(world);
            std::vector<double> ground;
            int glyphs = 0;
            for (const glm::u8vec4 p : testing_support::readArea(*r, *rect).rgba) {
                if (std::min({p.r, p.g, p.b}) >= 235)
                    ++glyphs;
                else
                    ground.push_back(testing_support::luminance(p));
            }
            ASSERT_FALSE(ground.empty());
            std::nth_element(ground.begin(), ground.begin() + static_cast<long>(ground.size() / 2), ground.end());
            const double median = ground[ground.size() / 2];
            EXPECT_GT(glyphs, 30) << name << " over " << back.r << "," << back.g << "," << back.b;
            EXPECT_GE((1.05) / (median + 0.05), 7.0) << name << " over " << back.r << "," << back.g << "," << back.b;
        }
    }

    Accessibility::Instance().set({});
    frames(1, kFrame);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->color(), before[i]) << labels[i]->gameObject().name();
        EXPECT_FALSE(labels[i]->transform().parent()->find(labels[i]->gameObject().name() + "Plate")->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace gyro::testing
