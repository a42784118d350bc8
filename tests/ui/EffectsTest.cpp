// Visual effect components on real frames: the shader shake, particle clipping, draw order and
// layer fixes, the growing bubble, the frame-rate readout and the toast queue.

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "frame/EventsMgr.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Text.h"
#include "services/Accessibility.h"
#include "ui/AdaptiveBubble.h"
#include "ui/MyMask.h"
#include "ui/Noise_UI.h"
#include "ui/ParticalDepth.h"
#include "ui/ShowFPS.h"
#include "ui/ShowTips.h"
#include "ui/UpdateLayer.h"
#include "ui/UpdatePartical.h"

namespace {

using platform::GameObject;

// Runs visual components frame by frame and compares the values they write to materials,
// renderers, transforms and labels with worked numbers. A test builds its objects, sets the
// component's public fields, advances frames by a chosen step and then reads the result. Tables of
// cases share one body, which destroys its objects at the end of each round so that they can't
// affect the next. The accessibility settings and the real-time source outlive a single object, so
// tests that replace them put them back at the end.
class Effects : public ui_tests::PointerWorld {};

TEST_F(Effects, ShakeFollowsTheCurveForOneSecondThenGivesTheDefaultMaterialBack) {
    gyro::Accessibility::Instance().set({});  // full motion, whatever this machine's settings say
    // Two intensities show that the peak scales with the field, since the curve itself tops out at
    // 1.
    for (float intensity : {1.0f, 2.5f}) {
        SCOPED_TRACE(intensity);
        GameObject* o = world.createObject("Shaken");
        auto* image = o->addComponent<platform::Image>();
        auto* noise = o->addComponent<gyro::Noise_UI>();
        noise->graphic = image;
        noise->intensity = intensity;
        noise->Shake();
        ASSERT_TRUE(image->hasOwnMaterial());
        EXPECT_EQ(image->material()->shader(), gyro::Noise_UI::kShader);
        float peak = 0.0f, peakAt = 0.0f, t = 0.0f;
        // The 3 s limit ends the loop even if the shake never finishes; the duration check below
        // then fails instead of the test hanging.
        while (noise->shaking() && t < 3.0f) {
            frames(1, 0.02f);
            t += 0.02f;
            // The frame that ends the shake also takes the private material away, so the values
            // must not be read after it.
            if (!image->hasOwnMaterial()) break;
            const float s = image->material()->getFloat("_ShakeStrength");
            if (s > peak) peak = s, peakAt = t;
            EXPECT_NEAR(image->material()->getFloat("_ProgressRate"), noise->currentTime / noise->lifeTime, 1e-5f);
        }
        EXPECT_NEAR(t, 1.0f, 0.03f) << "the default curve lasts 1 s";
        EXPECT_FALSE(image->hasOwnMaterial()) << "back on the default material";
        EXPECT_NEAR(peak, intensity, 1e-3f);
        // The peak lies at half of the one-second curve. Sampling every 0.02 s can place it one
        // frame off, hence a tolerance just above one step.
        EXPECT_NEAR(peakAt, 0.5f, 0.021f);
        world.destroy(o);
    }
}

TEST_F(Effects, ReducedMotionLeavesTheGraphicStill) {
    gyro::AccessibilityOptions reduced;
    reduced.reducedMotion = true;
    gyro::Accessibility::Instance().set(reduced);
    GameObject* o = world.createObject("Shaken");
    auto* image = o->addComponent<platform::Image>();
    auto* noise = o->addComponent<gyro::Noise_UI>();
    noise->graphic = image;
    noise->Shake();
    // Several frames are run so that a shake that began late would show up as well.
    frames(5, 0.02f);
    EXPECT_FALSE(noise->shaking());
    EXPECT_FALSE(image->hasOwnMaterial()) << "no shake material";
    // The settings live in a shared instance, so full motion is restored for whatever runs next.
    gyro::Accessibility::Instance().set({});
}

TEST_F(Effects, MaskFactorFollowsTheScreenShapeAndClipsTheEffectsUnderIt) {
    struct Case {
        int w, h;
        float factor;
    };
    // The factor is 1 from an aspect of 1.5 upwards and 1.5 divided by the aspect below that.
    // 1440x1080 has an aspect of 1.3333, giving 1.125, and 900x600 sits exactly on the limit and
    // stays at 1.
    for (const Case c :
         {Case{1280, 720, 1.0f}, Case{1440, 1080, 1.125f}, Case{720, 1280, 1.5f / 0.5625f}, Case{900, 600, 1.0f}}) {
        EXPECT_NEAR(gyro::MyMask::aspectFactor(static_cast<float>(c.w), static_cast<float>(c.h)), c.factor, 1e-5f)
            << c.w << "x" << c.h;
    }

    world.service<platform::Screen>().setSize(1280, 720);
    GameObject* canvas = makeCanvas("Canvas");
    // With the reference resolution equal to the screen size, canvas units and pixels agree and
    // the aspect factor is 1, so neither alters the bounds expected below.
    canvas->getComponent<platform::Canvas>()->setReferenceResolution({1280, 720});
    // A 200x100 mask centred 100 right of and 50 above the canvas centre.
    GameObject* maskObject = box(canvas, "List", {640 + 100 - 100, 360 + 50 - 50, 200, 100});
    maskObject->getComponent<platform::RectTransform>()->setPivot({0.5f, 0.5f});
    // With the pivot in the middle the anchored position names the centre, 740, 410, so the mask
    // spans 640 to 840 across and 360 to 460 up.
    maskObject->getComponent<platform::RectTransform>()->setAnchoredPosition({640 + 100, 360 + 50});
    maskObject->addComponent<gyro::MyMask>();
    auto* fx = maskObject->createChild("Sparkle")->addComponent<platform::ParticleSystem>();
    frames(1);
    ASSERT_TRUE(fx->sharedMaterial);
    // The bounds are measured from the canvas centre in units of 100: x runs from 0 to 200, giving
    // 0 and 2, and y from 0 to 100, giving 0 and 1.
    EXPECT_NEAR(fx->sharedMaterial->getFloat("_MinX"), 0.0f, 1e-4f);
    EXPECT_NEAR(fx->sharedMaterial->getFloat("_MinY"), 0.0f, 1e-4f);
    EXPECT_NEAR(fx->sharedMaterial->getFloat("_MaxX"), 2.0f, 1e-4f);
    EXPECT_NEAR(fx->sharedMaterial->getFloat("_MaxY"), 1.0f, 1e-4f);
}

TEST_F(Effects, ParticleDepthSetsNegativeOrdersAtOnceAndRaisesOthersStepByStep) {
    struct Case {
        int order, start;
        std::vector<int> afterFrames;
    };
    // A negative order replaces the old one at once. Otherwise the order is added once a frame
    // while the value is below it, so 4 with order 10 becomes 14 and stays, and -30 climbs through
    // -20, -10 and 0 to 10.
    const Case cases[] = {
        {-5, 7, {-5, -5}},
        {3, 0, {3, 3}},
        {10, 4, {14, 14}},
        {10, -30, {-20, -10, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " from " << c.start);
        GameObject* root = world.createObject("Effects");
        root->addComponent<gyro::ParticalDepth>()->order = c.order;
        GameObject* fx = root->createChild("Burst");
        auto* ps = fx->addComponent<platform::ParticleSystem>();
        ps->sortingOrder = c.start;
        // The trail has no particle system of its own; it is raised because it sits under an
        // object that has one.
        auto* trail = fx->createChild("Trail")->addComponent<platform::MeshRenderer>();
        trail->setSortingOrder(c.start);
        auto* plain = root->createChild("NoEffect")->addComponent<platform::MeshRenderer>();
        plain->setSortingOrder(c.start);
        // The last value appears twice in these lists, which shows that the order settles instead
        // of growing on every frame.
        for (int expected : c.afterFrames) {
            frames(1);
            EXPECT_EQ(ps->sortingOrder, expected);
            EXPECT_EQ(trail->sortingOrder(), expected) << "a renderer under the effect";
        }
        EXPECT_EQ(plain->sortingOrder(), c.start) << "an object without an effect is left alone";
        world.destroy(root);
    }
}

TEST_F(Effects, LayerAndPlacementAreKeptOnEverythingUnderThem) {
    GameObject* root = world.createObject("FxRoot");
    auto* layer = root->addComponent<gyro::UpdateLayer>();
    layer->m_layer = "UI";
    root->addComponent<gyro::UpdatePartical>();
    // This frame starts both components before the children exist, so the checks below prove that
    // objects added later are picked up as well.
    frames(1);
    GameObject* later = root->createChild("Later");
    auto* ps = later->createChild("Spark")->addComponent<platform::ParticleSystem>();
    frames(1);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(later->layer(), 5);
    EXPECT_EQ(ps->gameObject().layer(), 5);
    // A child created at the origin with scale 1 is moved to z -200 and scaled to 5, because it
    // carries a particle system.
    EXPECT_EQ(ps->transform().localPosition(), glm::vec3(0, 0, -200));
    EXPECT_EQ(ps->transform().localScale(), glm::vec3(5));
    EXPECT_EQ(later->transform().localPosition(), glm::vec3(0)) << "only the effects are placed";

    layer->m_layer = "NoSuchLayer";
    // An unknown layer name leaves the objects on layer 5. Three frames are run so that a warning
    // repeated each frame would be counted more than once.
    frames(3);
    EXPECT_EQ(later->layer(), 5);
    int warnings = 0;
    for (const auto& l : logLines()) warnings += l.text.find("NoSuchLayer") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "one warning, not one a frame";
}

TEST_F(Effects, BubbleGrowsOnlyForTallTexts) {
    struct Case {
        float textHeight;
        glm::vec2 bubble;
    };
    // Text heights of 150 and 180 keep the 300x120 bubble, while 200 changes both width and
    // height, so the limit lies somewhere from 180 up to 200.
    for (const Case c : {Case{150, {300, 120}}, Case{180, {300, 120}}, Case{200, {440, 250}}}) {
        SCOPED_TRACE(c.textHeight);
        GameObject* canvas = makeCanvas();
        GameObject* bubble = box(canvas, "Bubble", {0, 0, 300, 120});
        GameObject* text = box(bubble, "Content", {0, 0, 280, c.textHeight});
        auto* label = text->addComponent<platform::Text>();
        bubble->addComponent<gyro::AdaptiveBubble>()->m_Content = label;
        frames(1);
        const platform::Rect r = bubble->getComponent<platform::RectTransform>()->rect();
        EXPECT_EQ(glm::vec2(r.width, r.height), c.bubble);
        world.destroy(canvas);
        // The frame lets the destroyed canvas go before the next round lays out its own.
        frames(1);
    }
}

TEST_F(Effects, FrameRateIsCountedOverRealTimeAndDrawnEachFrame) {
    double now = 100.0;
    platform::Time::setRealtimeSource([&now] { return now; });
    GameObject* o = world.createObject("Fps");
    auto* fps = o->addComponent<gyro::ShowFPS>();
    // Real time moves before the frame runs, so the component sees the new time within that same
    // frame.
    auto realFrames = [&](int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            now += seconds;
            frames(1);
        }
    };
    realFrames(1, 0.0);          // starts
    realFrames(20, 1.0 / 40.0);  // 0.5 s: not yet past the interval
    EXPECT_EQ(fps->m_fps, 0.0f);
    realFrames(1, 1.0 / 40.0);
    // 21 steps of 1/40 s make 0.525 s, the first time past half a second. With the starting frame
    // 22 frames were counted, which gives about 41.9.
    EXPECT_NEAR(fps->m_fps, 22.0f / 0.525f, 0.05f) << "the starting frame counts too";
    // 60 steps cover 0.6 s, enough to pass the half-second interval once more and replace the
    // reading with one taken at the new rate.
    realFrames(60, 1.0 / 100.0);
    EXPECT_NEAR(fps->m_fps, 100.0f, 0.5f);
    EXPECT_EQ(fps->label().rfind("FPS:", 0), 0u);
    EXPECT_EQ(fps->label().substr(fps->label().find('.') + 1).size(), 2u) << "two decimals";

    const auto& gui = world.service<platform::ImmediateGui>();
    ASSERT_EQ(gui.labels().size(), 1u);
    EXPECT_EQ(gui.labels()[0].text, fps->label());
    o->setActive(false);
    frames(1);
    EXPECT_TRUE(gui.labels().empty()) << "a label lasts the frame that asked for it";
    // The source holds a reference to the local clock variable, so it is removed before that
    // variable goes out of scope.
    platform::Time::setRealtimeSource(nullptr);
}

class Toasts : public ui_tests::PointerWorld {
protected:
    // The text and panel are handed over before the first frame, in which the component starts.
    // The label already holds a text, yet the panel must be hidden after that frame, as text from
    // the scene is no tip.
    Toasts() {
        GameObject* canvas = makeCanvas();
        GameObject* holder = canvas->createChild("m_showTips");
        panel = box(canvas, "TipPanel", {160, 600, 400, 80});
        label = panel->addComponent<platform::Text>();
        label->setText("from the scene");
        tips = holder->addComponent<gyro::ShowTips>();
        tips->m_showText = label;
        tips->m_panel = panel;
        frames(1);
    }
    // Turns seconds into frames of 0.05 s. Adding 0.5 rounds to the nearest count, so 2.9 s gives
    // 58 frames even if the division lands just below 58.
    void seconds(float s) { frames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }
    GameObject* panel = nullptr;
    platform::Text* label = nullptr;
    gyro::ShowTips* tips = nullptr;
};

TEST_F(Toasts, EachTipHasAThreeSecondTurnThenThePanelHides) {
    EXPECT_FALSE(panel->activeSelf()) << "nothing to show yet";
    tips->AddTips("Ball 2 unlocked");
    tips->AddTips("Not enough coins");
    // The first tip appears inside AddTips, before any frame has run; the second waits for its
    // turn.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(label->text(), "Ball 2 unlocked");
    seconds(2.9f);
    EXPECT_EQ(label->text(), "Ball 2 unlocked");
    seconds(0.2f);
    EXPECT_EQ(label->text(), "Not enough coins");
    // The second turn runs from 3.0 s to 6.0 s. This brings the time to 5.8 s, with the panel
    // still up, and the next step to 6.2 s, with it hidden.
    seconds(2.7f);
    EXPECT_TRUE(panel->activeSelf());
    seconds(0.4f);
    EXPECT_FALSE(panel->activeSelf());

    // A tip raised on the event bus, after a quiet spell, gets a full turn from when it came.
    seconds(1.4f);
    Engine::EventsMgr::Instance().TriggerEvent(gyro::ShowTips::kEventKey, std::string("Skin bought"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(label->text(), "Skin bought");
    // The tip came at about 7.6 s. Turns counted in threes from the start would end at 9.0 s, so
    // being visible after another 2.9 s shows that the count began with the tip.
    seconds(2.9f);
    EXPECT_TRUE(panel->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Toasts, BadTipsAreLoggedAndAFloodKeepsTheNewest) {
    // The event carries its data as a std::string; an int is refused with a warning and the panel
    // stays hidden.
    Engine::EventsMgr::Instance().TriggerEvent(gyro::ShowTips::kEventKey, 42);
    tips->AddTips("");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(logged(platform::log::Level::Warn, "without a text"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "empty tip"));

    for (int i = 0; i < 20; ++i) tips->AddTips("tip " + std::to_string(i));
    EXPECT_EQ(label->text(), "tip 0");
    // Tip 0 is on show and not counted as waiting. The other 19 compete for kMaxWaiting places,
    // and the oldest waiting ones are dropped.
    EXPECT_EQ(tips->waiting(), gyro::ShowTips::kMaxWaiting);
    tips->ChangeTips();
    // The tips kept are the last kMaxWaiting of the numbers up to 19, so the next one shown is 20
    // - kMaxWaiting. ChangeTips moves on without waiting for the turn to end.
    EXPECT_EQ(label->text(), "tip " + std::to_string(20 - gyro::ShowTips::kMaxWaiting));

    // Gone with its scene, it no longer listens.
    world.destroy(&tips->gameObject());
    // The frame completes the destruction, so the valid text sent next meets a component that is
    // gone.
    frames(1);
    Engine::EventsMgr::Instance().TriggerEvent(gyro::ShowTips::kEventKey, std::string("late"));
    EXPECT_FALSE(logged(platform::log::Level::Warn, "freed"));
}

}  // namespace
