// Guidance overlays on real frames: the hole opens over the canvas, closes smoothly onto the
// target and then stops changing; touches inside the target reach the control below.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "ui/CircleGuidanceController.h"
#include "ui/GuidanceEventPenetrate.h"
#include "ui/RectGuidanceController.h"

namespace {

using platform::GameObject;

// Lays a full-screen guide over a button and follows the hole that the guide's shader cuts around
// it. A test builds the canvas, gives the guide its target, starts it, and then reads the hole's
// size from the overlay's material after each frame until it stops changing. Taps go through the
// same scene, so a click count on the button shows whether a touch passed the overlay. The target
// must be known before the guide starts, since the hole is worked out from it.
class Guidance : public ui_tests::PointerWorld {
protected:
    // A canvas of 720x1280 units, a button of 200x100 whose centre sits at `at` (canvas units
    // from the centre), and a full-screen overlay above it.
    void build(glm::vec2 at) {
        canvas = makeCanvas("Canvas");
        // The box is given by its lower corner, so half the button's size is taken from its
        // centre, which is 360, 640 plus the offset.
        GameObject* b = box(canvas, "clickStartGame", {360 + at.x - 100, 640 + at.y - 50, 200, 100});
        target = b->getComponent<platform::Image>();
        b->addComponent<platform::Button>()->onClick().addListener([this] { ++clicks; });
        overlay = canvas->createChild("Guide");
        auto* rt = overlay->addComponent<platform::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the overlay over the whole
        // canvas.
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        overlay->addComponent<platform::Image>()->setColor({0, 0, 0, 0.7f});
    }
    // The material is fetched from the image on each call, because the guide gives the image a
    // different one when it starts.
    platform::Material& material() { return *overlay->getComponent<platform::Image>()->material(); }
    GameObject* canvas = nullptr;
    GameObject* overlay = nullptr;
    platform::Image* target = nullptr;
    int clicks = 0;
};

TEST_F(Guidance, RectHoleStartsAtTheFarthestCanvasCornersAndClosesOntoTheTarget) {
    struct Case {
        glm::vec2 at;
        glm::vec2 start;  // the hole's first half extents
    };
    // The hole starts at the distance from the target's centre to the farther canvas edge on each
    // axis: a target at 100, 200 gives 360 + 100 = 460 and 640 + 200 = 840.
    for (const Case c : {Case{{0, 0}, {360, 640}}, Case{{100, 200}, {460, 840}}}) {
        SCOPED_TRACE(testing::Message() << "target at " << c.at.x << ", " << c.at.y);
        build(c.at);
        auto* guide = overlay->addComponent<gyro::RectGuidanceController>();
        guide->setGuideTarget(target);
        guide->showGuide();
        EXPECT_EQ(material().shader(), gyro::RectGuidanceController::kShader);
        EXPECT_FALSE(platform::Graphic::defaultMaterial()->hasFloat("_SliderX")) << "the shared material is left alone";
        EXPECT_EQ(material().getVector("_Center"), glm::vec4(c.at, 0, 0));
        EXPECT_FLOAT_EQ(material().getFloat("_SliderX"), c.start.x);
        EXPECT_FLOAT_EQ(material().getFloat("_SliderY"), c.start.y);

        // Closing: never below the target, always shrinking, then still.
        float lastX = c.start.x, lastY = c.start.y;
        int still = 0;
        // Ten unchanged frames in a row count as settled. The limit of 600 frames, 12 s in all,
        // ends the loop if the values keep creeping.
        for (int i = 0; i < 600 && still < 10; ++i) {
            frames(1, 0.02f);
            const float x = material().getFloat("_SliderX"), y = material().getFloat("_SliderY");
            EXPECT_LE(x, lastX);
            EXPECT_LE(y, lastY);
            // The hole must not shrink below half the button's 200x100; the small margin is for
            // rounding.
            EXPECT_GE(x, 100.0f - 1e-3f);
            EXPECT_GE(y, 50.0f - 1e-3f);
            still = x == lastX && y == lastY ? still + 1 : 0;
            lastX = x, lastY = y;
        }
        EXPECT_EQ(still, 10) << "the parameters stop changing";
        EXPECT_NEAR(lastX, 100.0f, 0.01f);
        EXPECT_NEAR(lastY, 50.0f, 0.01f);
        world.destroy(canvas);
        frames(1);
    }
}

TEST_F(Guidance, RectHoleTimingAndASecondShowKeepsTheLargerStart) {
    build({0, 0});
    auto* guide = overlay->addComponent<gyro::RectGuidanceController>();
    guide->setGuideTarget(target);
    guide->showGuide();
    frames(25, 0.02f);  // 0.5 s, the smoothing time
    const float x = material().getFloat("_SliderX");
    // The width closes from 360 to 100, a way of 260, so half way is 230.
    EXPECT_LT(x, 100.0f + 260.0f * 0.5f) << "more than half way after the smoothing time";
    EXPECT_GT(x, 100.5f) << "not yet there";

    // Showing again keeps the larger of the current and the starting size on each axis: 1000 beats
    // 360, while the height, already shrunk below 640, goes back up to it.
    guide->_currentOffsetX = 1000.0f;
    guide->showGuide();
    EXPECT_FLOAT_EQ(material().getFloat("_SliderX"), 1000.0f);
    EXPECT_FLOAT_EQ(material().getFloat("_SliderY"), 640.0f) << "raised back to the corner distance";
}

TEST_F(Guidance, WithoutATargetTheGuideLogsAndShowsNothing) {
    build({0, 0});
    auto* guide = overlay->addComponent<gyro::RectGuidanceController>();
    guide->showGuide();
    frames(3);
    EXPECT_FALSE(overlay->getComponent<platform::Image>()->hasOwnMaterial());
    EXPECT_TRUE(logged(platform::log::Level::Warn, "the guide is not shown"));
}

TEST_F(Guidance, TheFilterLetsTouchesInsideTheTargetThroughToTheControlBelow) {
    build({0, 0});
    // The filter is added before the guide is shown, so that showGuide finds it on the overlay.
    auto* filter = overlay->addComponent<gyro::GuidanceEventPenetrate>();
    struct Case {
        glm::vec2 at;
        bool taken;
    };
    // The button covers 260 to 460 across and 590 to 690 up, so the edge point lies 5 units inside
    // it on both axes. False means that the overlay does not take the touch.
    const Case inside{{360, 640}, false}, edge{{455, 685}, false}, outside{{360, 800}, true}, far{{10, 10}, true};

    // No target yet: every touch is the overlay's, the button gets none.
    for (const Case& c : {inside, outside}) EXPECT_TRUE(filter->IsRaycastLocationValid(c.at));
    tap(360, 640);
    EXPECT_EQ(clicks, 0);

    auto* guide = overlay->addComponent<gyro::RectGuidanceController>();
    guide->setGuideTarget(target);
    guide->showGuide();  // hands the target to the filter on its object
    // No frame has run since the guide was shown, so the hole is still far larger than the button.
    // The outside point lies within that hole and is taken all the same: the target's own area
    // decides.
    for (const Case& c : {inside, edge, outside, far})
        EXPECT_EQ(filter->IsRaycastLocationValid(c.at), c.taken) << c.at.x << ", " << c.at.y;
    tap(360, 640);
    EXPECT_EQ(clicks, 1) << "the tap in the cut-out reached the button";
    tap(360, 800);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Guidance, CircleHoleClosesFromTheFarthestCornerOntoHalfTheDiagonal) {
    build({0, 0});
    // The overlay is switched off so that the target can be set before the component wakes; this
    // guide has no separate call to show it and starts once the object is active.
    overlay->setActive(false);
    auto* guide = overlay->addComponent<gyro::CircleGuidanceController>();
    guide->Target = target;
    overlay->setActive(true);  // created now
    EXPECT_EQ(material().shader(), gyro::CircleGuidanceController::kShader);
    EXPECT_NEAR(material().getFloat("_Slider"), std::hypot(360.0f, 640.0f), 1e-3f);
    // The circle ends at half the button's diagonal, about 111.8, which is just enough to hold its
    // corners.
    const float radius = std::hypot(100.0f, 50.0f);
    EXPECT_NEAR(guide->_radius, radius, 1e-3f);
    float last = material().getFloat("_Slider");
    int still = 0;
    for (int i = 0; i < 600 && still < 10; ++i) {
        frames(1, 0.02f);
        const float r = material().getFloat("_Slider");
        // Equal values are allowed, as the radius must be able to come to rest; it may only never
        // grow.
        EXPECT_LE(r, last);
        still = r == last ? still + 1 : 0;
        last = r;
    }
    EXPECT_EQ(still, 10);
    EXPECT_NEAR(last, radius, 0.01f);
}

}  // namespace
