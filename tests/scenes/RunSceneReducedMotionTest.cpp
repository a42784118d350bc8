// Reduced motion on the real run scene: the moments that move or buzz (a death, a gap passed
// in a challenge, a gem) call no vibration with it on and keep the camera on its mount; the
// revived ball stays in sight instead of blinking; effects emit fewer particles.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "platform/input/Vibration.h"
#include "platform/render/ParticleSystem.h"
#include "services/Accessibility.h"
#include "services/AndroidControl.h"
#include "services/AndroidHost.h"

namespace gyro::testing {
namespace {

// Plays the moments that shake the device or the camera, with reduced motion off and on, and
// compares vibrations, camera pose, ball visibility and particle counts. Vibration has two
// separate routes, the Android host and the platform's own counter, so both are watched. This host
// writes into a counter owned by the fixture, which installs it before a test and removes it
// afterwards.
class ShockCounter : public AndroidHost {
public:
    explicit ShockCounter(int& shocks) : m_shocks(shocks) {}
    void showMyAd(const std::string&) override {}
    void doback() override {}
    void StartShock(const std::vector<std::int64_t>&, std::int32_t) override { ++m_shocks; }

private:
    int& m_shocks;
};

class ReducedMotionTest : public RunSceneFixture {
protected:
    ReducedMotionTest() { AndroidControl::setHost(std::make_unique<ShockCounter>(shocks)); }
    // The host refers to this object's counter, so it must be gone before the counter is. The
    // options live in a singleton and would otherwise carry over into the next test.
    ~ReducedMotionTest() override {
        AndroidControl::setHost(nullptr);
        Accessibility::Instance().set({});
    }
    static void reduce(bool on) {
        // Starts from the current options, so that only this one changes.
        AccessibilityOptions o = Accessibility::Instance().options();
        o.reducedMotion = on;
        Accessibility::Instance().set(o);
    }
    // The camera's place on the carrier it rides with.
    glm::mat4 cameraMount() const {
        const platform::GameObject* cam = world.find("Main Camera");
        // The inverse takes the carrier's own travel and turn out of the camera's pose, leaving
        // only motion of the camera itself.
        return glm::inverse(carrier().transform().localToWorldMatrix()) * cam->transform().localToWorldMatrix();
    }
    int shocks = 0;
};

TEST_F(ReducedMotionTest, MomentsThatBuzzCallNoVibrationAndLeaveTheCameraOnItsMount) {
    struct Case {
        int tp;
        const char* tag;
        bool reduced;
        int shocks;
        unsigned vibrations;
    };
    // With full motion a trap gives one platform vibration and no host shock, while a point or a
    // score gives one host shock; reduced motion brings both to zero.
    for (const Case c : {Case{0, "Trap", false, 0, 1}, Case{0, "Trap", true, 0, 0}, Case{4, "Point", false, 1, 0},
                         Case{4, "Point", true, 0, 0}, Case{0, "Score", false, 1, 0}, Case{0, "Score", true, 0, 0}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.reduced ? ", reduced motion" : ", full motion"));
        reduce(c.reduced);
        MainView& v = startRun(c.tp);
        if (c.tp) v.clickStartGame();
        // A forward speed of zero keeps the carrier where the wall is placed.
        v.ballAni()->m_duration = 0.0f;
        user.YaoState = true;
        run(0.1f);
        const glm::mat4 mount = cameraMount();
        shocks = 0;
        // The platform's count is not reset, so a difference is taken.
        const auto vib = platform::Vibration::count();
        wallAtBall(c.tag, std::string(c.tag) != "Trap");
        float moved = 0.0f;
        for (int i = 0; i < 25; ++i) {
            frames(1, kFrame);
            const glm::mat4 now = cameraMount();
            // Keeps the largest shift over all frames, so a shake that has returned by the end
            // still shows. Three columns are axes and the last is the position, so turns count
            // too.
            for (int col = 0; col < 4; ++col) moved = std::max(moved, glm::length(now[col] - mount[col]));
        }
        EXPECT_EQ(shocks, c.shocks);
        EXPECT_EQ(platform::Vibration::count() - vib, c.vibrations);
        EXPECT_LT(moved, 1e-4f) << "the camera left its mount";
        if (gm.m_isGameStart) gm.endGame(false);
    }
}

TEST_F(ReducedMotionTest, TheRevivedBallStaysInSightAndStillCannotBeHitForTwoSeconds) {
    reduce(true);
    MainView& v = startRun(0);
    v.ballAni()->m_duration = 0.0f;
    platform::GameObject& wall = wallAtBall("Trap");
    frames(1, kFrame);
    ASSERT_FALSE(gm.m_isGameStart);
    // Removed before the revive, so the ball does not come back inside the wall that ended the
    // run.
    platform::destroy(&wall);
    frames(1, kFrame);
    gm.reStartGame();
    platform::GameObject* ball = v.m_ballObj.get();
    ASSERT_NE(ball, nullptr);
    int hiddenFrames = 0;
    // 150 frames of 0.02 s are 3 s, which outlasts the two seconds of invulnerability.
    for (int i = 0; i < 150; ++i) {
        frames(1, kFrame);
        if (!ball->activeSelf()) ++hiddenFrames;
    }
    EXPECT_EQ(hiddenFrames, 0);
    EXPECT_FALSE(gm.m_isWudi) << "invulnerability ends as with the blink";
    EXPECT_TRUE(gm.m_isGameStart);
}

TEST_F(ReducedMotionTest, TheBallsTrailEmitsFewerParticles) {
    auto liveParticles = [this](bool reduced) {
        reduce(reduced);
        MainView& v = startRun(0);
        // Keeps a wall from ending the run before the trail has emitted for a full second.
        gm.m_isWudi = true;
        run(1.0f);
        auto* trail = v.m_ballRunEf.get()->getComponent<platform::ParticleSystem>();
        return trail->particles().size();
    };
    const std::size_t full = liveParticles(false);
    const std::size_t fewer = liveParticles(true);
    // With almost no particles the comparison by halves would mean little.
    ASSERT_GT(full, 10u);
    EXPECT_GT(fewer, 0u);
    EXPECT_LE(fewer, full / 2);
}

}  // namespace
}  // namespace gyro::testing
