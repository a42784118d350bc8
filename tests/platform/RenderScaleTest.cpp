// The 3D view drawn at a fraction of the window's pixels and stretched over it, under a UI that
// keeps the full resolution; and the dynamic resolution driven by the frames drawn.

#include <memory>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

const glm::u8vec4 kBlue(0, 0, 255, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255);

class RenderScale : public render_tests::OffscreenRenderTest<160, 240> {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (HasFatalFailure()) return;
        addCamera({0.0f, 0.0f, 1.0f, 1.0f});
        // A red quad in the middle of the view, from about x = 38 to x = 122.
        addQuad({1.0f, 0.0f, 0.0f, 1.0f});
        // A green image over the left half of the screen.
        child(canvas(), "Left", {0, 0}, {0.5f, 1})->addComponent<platform::Image>()->setColor({0, 1, 0, 1});
        world.step(0.0f);
    }

    // The first pixel right of the centre on the middle row that is not pure red: the quad's edge.
    static int quadEdge() {
        for (int x = 100; x < 160; ++x)
            if (s_renderer->readPixel(x, 120) != kRed) return x;
        return 160;
    }
    // Pixels along the middle row across the quad's right edge that are neither the quad's colour
    // nor the background's: none for a view drawn at the window's size without smoothing.
    static int blendedEdgePixels() {
        int n = 0;
        for (int x = 100; x < 150; ++x) {
            const glm::u8vec4 c = s_renderer->readPixel(x, 120);
            if (c != kRed && c != kBlue) ++n;
        }
        return n;
    }
};

TEST_F(RenderScale, AScaledViewFillsTheWindowUnderAFullResolutionUi) {
    s_renderer->render(world);
    const int fullEdge = quadEdge();
    ASSERT_GT(fullEdge, 110);
    ASSERT_LT(fullEdge, 135);
    EXPECT_EQ(blendedEdgePixels(), 0);
    for (float scale : {0.7f, 0.5f}) {
        SCOPED_TRACE(scale);
        s_renderer->setRenderScale(scale);
        EXPECT_FLOAT_EQ(s_renderer->renderScale(), scale);
        s_renderer->render(world);
        EXPECT_EQ(s_renderer->readPixel(157, 2), kBlue) << "the background reaches the far corner";
        EXPECT_EQ(s_renderer->readPixel(100, 120), kRed);
        EXPECT_NEAR(quadEdge(), fullEdge, 2) << "the view is stretched over the whole window";
        EXPECT_GT(blendedEdgePixels(), 0) << "the view was drawn smaller and smoothed as it was stretched";
        EXPECT_EQ(s_renderer->readPixel(79, 120), kGreen) << "the UI's edge stays sharp";
        EXPECT_EQ(s_renderer->readPixel(80, 120), kRed);
    }
}

TEST_F(RenderScale, AScaleOutOfRangeIsBroughtIntoIt) {
    const struct { float asked, used; } cases[] = {{0.1f, 0.5f}, {-2.0f, 0.5f}, {1.5f, 1.0f}, {0.8f, 0.8f}};
    for (const auto& c : cases) {
        s_renderer->setRenderScale(c.asked);
        EXPECT_FLOAT_EQ(s_renderer->renderScale(), c.used) << c.asked;
    }
}

TEST_F(RenderScale, DynamicResolutionStepsDownWhenTheFramesMissTheirBudget) {
    // No frame fits a budget of a nanosecond.
    s_renderer->setDynamicResolution(1e-9);
    EXPECT_FLOAT_EQ(s_renderer->renderScale(), 1.0f);
    for (int i = 0; i <= platform::DynamicResolution::kWindow; ++i) s_renderer->render(world);
    EXPECT_FLOAT_EQ(s_renderer->renderScale(), 0.9f);
    s_renderer->render(world);
    EXPECT_EQ(s_renderer->readPixel(100, 120), kRed);
}

}  // namespace
