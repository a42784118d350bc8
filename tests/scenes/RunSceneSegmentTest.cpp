// What a segment does with its script token and the run's look: skin, obstacle colour and fixed
// turn at its start, the turn of the motion kind at its reveal, the finish effect.

#include <string>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "frame/EventsMgr.h"
#include "frame/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "run/ObstacleMotions.h"
#include "run/RunPaths.h"
#include "run/TunnelView.h"

namespace gyro::testing {
namespace {

class RunSceneSegmentTest : public RunSceneFixture {
protected:
    // Adds a segment for the token at the far end and lets it start.
    TunnelView& add(const MissionData& token) {
        view().addTunnel(token);
        frames(1, kFrame);
        return *view().m_tunnels.back().get()->getComponent<TunnelView>();
    }
    static std::shared_ptr<platform::Texture> skin(int n) {
        return platform::Resources::load<platform::Texture>(paths::skinTexture(n));
    }
};

TEST_F(RunSceneSegmentTest, SegmentTakesSkinColourAndFixedTurnWhenItStarts) {
    user.BallCBuyTp[6] = 1;
    user.TunnelInd(6);
    MainView& v = startRun(0);
    v.ballAni()->m_isStart = false;

    MainView::m_trapColor = {0.1f, 0.2f, 0.3f, 1.0f};
    TunnelView& first = add(MissionData(44, 90, 0));
    MainView::m_trapColor = {0.7f, 0.6f, 0.5f, 1.0f};
    TunnelView& second = add(MissionData(44, 0, 0));

    EXPECT_EQ(first.m_textureInd, 6);
    EXPECT_EQ(first.m_MeshRenderer.get()->material().mainTexture(), skin(6));
    EXPECT_EQ(first.m_trapObj.get()->transform().localEulerAngles(), glm::vec3(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(second.m_trapObj.get()->transform().localEulerAngles(), glm::vec3(0.0f));
    // Each segment keeps the colour of its start, hidden (alpha 0) until revealed.
    for (const auto& r : first.m_TrapMeshRenderer) {
        EXPECT_EQ(r->material().color(), glm::vec4(0.1f, 0.2f, 0.3f, 0.0f));
        EXPECT_FALSE(r->gameObject().activeSelf());
    }
    for (const auto& r : second.m_TrapMeshRenderer) EXPECT_EQ(r->material().color(), glm::vec4(0.7f, 0.6f, 0.5f, 0.0f));

    // A new skin reaches a segment only when it is told to refresh.
    user.BallCBuyTp[9] = 1;
    user.TunnelInd(9);
    EXPECT_EQ(first.m_MeshRenderer.get()->material().mainTexture(), skin(6));
    first.Reflush();
    EXPECT_EQ(first.m_textureInd, 9);
    EXPECT_EQ(first.m_MeshRenderer.get()->material().mainTexture(), skin(9));
    EXPECT_EQ(second.m_MeshRenderer.get()->material().mainTexture(), skin(6));
}

TEST_F(RunSceneSegmentTest, RevealSetsTheTurnOfTheMotionKind) {
    struct Case {
        int kind;
        bool moves;
        int rVal, rrVal;
        float duration;
    };
    MainView& v = startRun(3);  // a challenge: no gem joins the walls
    v.clickStartGame();
    v.ballAni()->m_isStart = false;
    for (const Case c :
         {Case{0, false, 0, 0, 0.0f}, Case{1, true, 60, 0, 1.2f}, Case{2, true, 90, 0, 1.2f}, Case{3, true, -60, 0, 1.2f},
          Case{4, true, -90, 0, 1.2f}, Case{5, true, 120, 0, 1.2f}, Case{6, true, -120, 0, 1.2f}, Case{7, true, 60, -60, 1.2f},
          Case{9, true, 60, 0, 1.0f}, Case{-2, true, 60, 0, 1.0f}}) {
        SCOPED_TRACE(c.kind);
        TunnelView& seg = add(MissionData(30, 0, c.kind));
        seg.ShowTrap();
        for (const auto& r : seg.m_TrapMeshRenderer) EXPECT_TRUE(r->gameObject().activeSelf());
        auto* motion = seg.m_trapObj.get()->getComponent<Roata1AnimationZ_a>();
        ASSERT_EQ(motion != nullptr, c.moves);
        if (!motion) continue;
        EXPECT_EQ(motion->m_rVal, c.rVal);
        EXPECT_EQ(motion->m_rrVal, c.rrVal);
        EXPECT_FLOAT_EQ(motion->m_duration, c.duration);
    }
}

TEST_F(RunSceneSegmentTest, MotionLetterGLeavesTheGroupWhereItStarted) {
    MainView& v = startRun(3);
    v.clickStartGame();
    v.ballAni()->m_isStart = false;
    TunnelView& seg = add(MissionData(30, 45, 7));
    platform::Transform& group = seg.m_trapObj.get()->transform();
    const glm::quat before = group.localRotation();
    seg.ShowTrap();
    run(1.2f);
    EXPECT_LT(std::abs(glm::dot(group.localRotation(), before)), 0.9f) << "turned by 60 degrees half way";
    run(1.3f);
    EXPECT_NEAR(std::abs(glm::dot(group.localRotation(), before)), 1.0f, 1e-4f);
    run(2.0f);
    EXPECT_NEAR(std::abs(glm::dot(group.localRotation(), before)), 1.0f, 1e-4f);
}

TEST_F(RunSceneSegmentTest, FinishEffectShowsWhenTheFinishIsReachedAndGoesWithItsSegment) {
    MainView& v = startRun(8);
    v.clickStartGame();
    v.ballAni()->m_isStart = false;
    TunnelView& finish = add(MissionData(-1));
    platform::GameObject* ef = finish.m_efObj.get();
    ASSERT_NE(ef, nullptr);
    EXPECT_FALSE(ef->activeSelf());
    wallAtBall("End", true);
    frames(1, kFrame);
    EXPECT_TRUE(ef->activeSelf());
    EXPECT_FALSE(gm.m_isGameStart);

    // Pushed out of the window, the segment no longer listens.
    for (int i = 0; i < 10; ++i) v.addTunnel(1);
    frames(1, kFrame);
    ASSERT_EQ(v.m_tunnels.size(), 10u);
    Engine::EventsMgr::Instance().TriggerEvent("TunnelEf_Show");
    frames(1, kFrame);
}

TEST_F(RunSceneSegmentTest, SegmentsComeAndGoWithoutWarnings) {
    // Segments without a finish effect are dropped behind the ball and all go with the scene.
    startRun(0);
    run(6.0f);
    gm.endGame(false);
    world.loadSceneAsync(kMainMenuScene);
    frames(3, kFrame);
    ASSERT_EQ(world.activeScene(), kMainMenuScene);
    for (const auto& line : logLines()) EXPECT_NE(line.level, platform::log::Level::Warn) << line.text;
}

}  // namespace
}  // namespace gyro::testing
