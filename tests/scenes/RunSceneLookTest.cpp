// The run screen's looks and its goodbye: camera follow, the hand hint, the run effect and
// background colours, the floating points text, and leaving the scene.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "frame/SceneManager.h"
#include "levels/AppConst.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "run/MoveAnimation.h"
#include "run/ScoreShowView.h"
#include "run/TunnelView.h"
#include "support/ProbeRenderer.h"

namespace gyro::testing {
namespace {

using RunSceneLookTest = RunSceneFixture;

TEST_F(RunSceneLookTest, CameraKeepsItsStartingOffsetFromTheCarrierWhateverItsTurn) {
    startRun(0);
    platform::GameObject* camObj = platform::Camera::main() ? &platform::Camera::main()->gameObject() : nullptr;
    ASSERT_NE(camObj, nullptr);
    auto* follow = camObj->getComponent<CameraFlow>();
    ASSERT_NE(follow, nullptr);
    const glm::vec3 offset = follow->offset;
    // A turn of 70 degrees would swing the camera sideways if its offset were rotated with the
    // carrier, so the check below also proves that the offset stays in world axes.
    carrier().transform().setLocalEulerAngles({0.0f, 0.0f, 70.0f});
    run(1.0f);
    // The offset is carrier minus camera, hence the subtraction to get back to the camera's place.
    const glm::vec3 expected = carrier().transform().position() - offset;
    EXPECT_NEAR(glm::distance(camObj->transform().position(), expected), 0.0f, 1e-3f);
    // Makes sure the carrier really travelled, since a camera that never moves would pass the
    // distance check beside a carrier at rest.
    EXPECT_GT(carrier().transform().position().z, 9.0f);
}

TEST_F(RunSceneLookTest, HandHintSwingsBetweenPlusAndMinusTwoHundred) {
    MainView& v = startRun(6);
    platform::Transform& hand = v.m_finger.get()->transform();
    struct Sample {
        float t, x, tolerance;
    };
    float t = 2.0f * kFrame;  // startRun ran two frames
    // The swing repeats every 2 s: +200 at 1 s, 0 at 1.5 s, -200 at 2 s and +200 again at 3 s.
    // Covering 200 units in half a second averages 8 units per 0.02 s frame, so the tolerance is
    // about one frame of travel.
    for (const Sample s : {Sample{1.0f, 200.0f, 8.0f}, Sample{1.5f, 0.0f, 8.0f}, Sample{2.0f, -200.0f, 8.0f},
                           Sample{3.0f, 200.0f, 8.0f}, Sample{3.5f, 0.0f, 8.0f}}) {
        // Only the time since the last sample is run. The first step is 1.0 - 0.04 = 0.96 s, or 48
        // frames.
        run(s.t - t);
        t = s.t;
        EXPECT_NEAR(hand.localPosition().x, s.x, s.tolerance) << "at " << s.t << " s";
    }
}

TEST_F(RunSceneLookTest, RunEffectAndBackgroundTakeTheBallAndSkinColours) {
    // Ball 9 and tunnel skin 4 are marked as bought before they are selected, and both choices are
    // made before the run starts so that its screen is set up with them.
    user.BallABuyTp[9] = 1;
    user.BallInd(9);
    user.BallCBuyTp[4] = 1;
    user.TunnelInd(4);
    MainView& v = startRun(0);
    auto* ps = v.m_ballRunEf.get()->getComponentInChildren<platform::ParticleSystem>(true);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->startColor, AppConst::m_runEfColors[9]);
    EXPECT_EQ(platform::Camera::main()->backgroundColor, AppConst::m_bgColors[4]);
    EXPECT_EQ(v.ballInd(), 9);
}

TEST_F(RunSceneLookTest, FloatingTextRisesFadesAndGoes) {
    startRun(0);
    platform::GameObject* label = world.createObject("Plus1");
    auto* text = label->addComponent<platform::Text>();
    label->addComponent<ScoreShowView>()->m_Txt = text;
    label->transform().setLocalPosition({0.0f, 10.0f, 0.0f});
    // The Ref turns empty when the label is destroyed, whereas the raw pointer would dangle. It is
    // therefore checked before the late reads of the label.
    platform::Ref<platform::GameObject> ref(label);
    run(0.2f);
    // In the first 0.2 s the text has hardly moved or faded. By 0.7 s it must be clearly between
    // its ends, and by 1.14 s it is at 10 + 50 = 60 and almost invisible.
    EXPECT_NEAR(label->transform().localPosition().y, 10.0f, 1.0f);
    EXPECT_NEAR(text->alpha(), 1.0f, 0.05f);
    run(0.5f);
    const float midY = label->transform().localPosition().y;
    EXPECT_GT(midY, 20.0f);
    EXPECT_LT(midY, 58.0f);
    EXPECT_GT(text->alpha(), 0.05f);
    EXPECT_LT(text->alpha(), 0.8f);
    run(0.44f);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(label->transform().localPosition().y, 60.0f, 0.5f) << "up by 50";
    EXPECT_NEAR(text->alpha(), 0.0f, 0.02f);
    run(0.1f);
    EXPECT_FALSE(ref) << "gone about 1.2 s after it started";
}

TEST_F(RunSceneLookTest, LeavingTheRunSceneSavesAndDeregisters) {
    startRun(0);
    gm.endGame(false);
    user.Gold = 4321;
    // Any earlier save is deleted, so a record found at the end must have been written while
    // leaving the scene. The unusual gold amount shows that it holds the current values.
    platform::Prefs::DeleteKey("SaveData");
    SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
    frames(1, kFrame);
    EXPECT_EQ(gm.m_MainView.get(), nullptr);
    EXPECT_NE(platform::Prefs::GetString("SaveData").find("4321"), std::string::npos);
}

// The first frame drawn in the run shows the tube in the record's skin and the walls in the
// run's colour, never the segments as their template made them.
TEST_F(RunSceneLookTest, TheFirstRunFrameDrawnShowsEverySegmentDressed) {
    user.BallCBuyTp[18] = 1;
    user.TunnelInd(18);
    // A missing screen, an empty window or a segment whose tube has not started counts as not
    // dressed, so the check can't pass for lack of anything to look at.
    auto probe = std::make_unique<testing_support::ProbeRenderer>([this] {
        platform::GameObject* o = world.find("MainView");
        MainView* v = o ? o->getComponent<MainView>() : nullptr;
        if (!v || v->m_tunnels.empty()) return false;
        for (const auto& seg : v->m_tunnels) {
            const TunnelView* tube = seg ? seg->getComponent<TunnelView>() : nullptr;
            if (!tube || !tube->started() || tube->m_textureInd != 18) return false;
        }
        return true;
    });
    // The reference is taken before the move empties the pointer. The render service owns the
    // probe from then on, and the test goes on reading its results through this reference.
    testing_support::ProbeRenderer& drawn = *probe;
    world.service<platform::RenderService>().setRenderer(std::move(probe));
    gm.initGame(0);
    // Frames are run one at a time, at most ten, and stop at the first one drawn. Only that frame
    // matters, because later ones could look right after a bad start.
    for (int i = 0; i < 10 && drawn.seen.empty(); ++i) frames(1, kFrame);
    ASSERT_FALSE(drawn.seen.empty()) << "the run scene is never drawn";
    EXPECT_TRUE(drawn.seen.front()) << "a half-made run frame was drawn";
}

}  // namespace
}  // namespace gyro::testing
