// Steering through the real pointer input: the play area's press and release reach the run
// screen, one sample per frame turns the carrier and the ball root by 0.35 degrees a pixel (at
// the default sensitivity, in a window 1280 pixels tall).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "services/SettingsService.h"

namespace gyro::testing {
namespace {

class RunSceneSteeringTest : public RunSceneFixture {
protected:
    float carrierTurn() const { return carrier().transform().localEulerAngles().z; }
    float ballTurn() const { return ballRoot().transform().localEulerAngles().z; }
    // A spot of the play area that nothing else covers in an endless run.
    glm::vec2 spot() const { return centreOf("TouchArea") - glm::vec2(0.0f, 240.0f); }
};

TEST_F(RunSceneSteeringTest, PointerSamplesTurnCarrierAndBallRoot) {
    // Each step: pointer x offsets (from the spot) queued for one frame, and the expected total
    // turn after that frame. "down"/"up" press or release at the last offset.
    struct Step {
        std::vector<std::string> events;
        float turn;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    auto moves = [](float from, float by, int n, float turnPerFrame, float turnFrom) {
        std::vector<Step> s;
        for (int i = 1; i <= n; ++i)
            s.push_back(
                {{"move " + std::to_string(from + by * static_cast<float>(i))}, turnFrom + turnPerFrame * static_cast<float>(i)});
        return s;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"first sample after a press only sets the reference", {{{"down 0"}, 0.0f}, {{"move 10"}, 3.5f}, {{}, 3.5f}}});
    cases.push_back({"press and move in one frame: the moved position is the reference",
                     {{{"down 0", "move 10"}, 0.0f}, {{}, 0.0f}, {{"move 12"}, 0.7f}}});
    {
        Case c{"half a pixel a frame never turns", {{{"down 0"}, 0.0f}}};
        for (Step& s : moves(0.0f, 0.5f, 40, 0.0f, 0.0f)) c.steps.push_back(s);
        cases.push_back(c);
    }
    {
        Case c{"minus one pixel a frame turns by -0.35 each frame", {{{"down 0"}, 0.0f}}};
        for (Step& s : moves(0.0f, -1.0f, 10, -0.35f, 0.0f)) c.steps.push_back(s);
        cases.push_back(c);
    }
    cases.push_back({"a new press starts a new reference",
                     {{{"down 0"}, 0.0f}, {{"move 20"}, 7.0f}, {{"up 20"}, 7.0f}, {{"down 100"}, 7.0f}, {{"move 98"}, 6.3f}}});
    cases.push_back(
        {"no finger down: moving the pointer keeps the turn", {{{"move 0"}, 0.0f}, {{"move 50"}, 0.0f}, {{"move 90"}, 0.0f}}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRun(0);
        view().ballAni()->m_isStart = false;  // keeps the ball clear of walls while it steers
        const glm::vec2 base = spot();
        float carrier0 = carrierTurn(), ball0 = ballTurn();
        int frame = 0;
        for (const Step& s : c.steps) {
            for (const std::string& e : s.events) {
                const auto space = e.find(' ');
                const std::string kind = e.substr(0, space);
                const glm::vec2 at = base + glm::vec2(std::stof(e.substr(space + 1)), 0.0f);
                if (kind == "down")
                    press(at);
                else if (kind == "up")
                    release(at);
                else
                    moveTo(at);
            }
            frames(1, kFrame);
            ++frame;
            ASSERT_NEAR(carrierTurn() - carrier0, s.turn, 1e-3f) << "carrier, frame " << frame;
            ASSERT_NEAR(ballTurn() - ball0, s.turn, 1e-3f) << "ball root, frame " << frame;
        }
        release(base);
        frames(1, kFrame);
    }
}

// The drag's sensitivity counts pixels of the 720x1280 layout: a window of another height turns
// by the same share of its height; the settings change it, also in a run that is going on.
TEST_F(RunSceneSteeringTest, TheDragFeelsTheSameAtEveryWindowHeightAndFollowsTheSettings) {
    struct Case {
        int width, height;
        double degreesPerPixel;
        float drag, turn;
    };
    const std::vector<Case> cases = {
        {720, 1280, 0.35, 10.0f, 3.5f},          // exactly 0.35 a screen pixel at 1280 tall
        {1280, 720, 0.35, 9.0f, 0.35f * 16.0f},  // 9 px of 720 are 16 of 1280
        {1080, 1920, 0.7, 30.0f, 0.7f * 20.0f},  // 30 px of 1920 are 20 of 1280
        {600, 1280, 0.2, 25.0f, 5.0f},           // narrower: only the height counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.degreesPerPixel);
        world.service<platform::Screen>().setSize(c.width, c.height);
        startRun(0);
        view().ballAni()->m_isStart = false;
        SettingsService::Instance().change([&](GameSettings& s) { s.steerDegreesPerPixel = c.degreesPerPixel; });
        const glm::vec2 base = spot();
        const float before = carrierTurn();
        press(base);
        frames(1, kFrame);
        moveTo(base + glm::vec2(c.drag, 0.0f));
        frames(1, kFrame);
        EXPECT_NEAR(carrierTurn() - before, c.turn, 1e-3f);
        EXPECT_NEAR(view().steerDegreesPerScreenPixel() * c.drag, c.turn, 1e-3f);
        release(base);
        frames(1, kFrame);
        gm.endGame(false);
    }
}

TEST_F(RunSceneSteeringTest, TheKeyTurnRateComesFromTheSettings) {
    auto& in = world.service<platform::Input>().scripted();
    for (double rate : {180.0, 90.0, 400.0}) {
        SCOPED_TRACE(rate);
        startRun(0);
        view().ballAni()->m_isStart = false;
        SettingsService::Instance().change([&](GameSettings& s) { s.keyTurnDegreesPerSecond = rate; });
        frames(1, kFrame);
        const float before = carrierTurn();
        in.queue(platform::InputEvent::keyDown(platform::KeyCode::Right));
        run(0.5f);
        in.queue(platform::InputEvent::keyUp(platform::KeyCode::Right));
        frames(1, kFrame);
        EXPECT_NEAR(carrierTurn() - before, 0.5f * static_cast<float>(rate), 0.02f * static_cast<float>(rate));
        gm.endGame(false);
    }
}

TEST_F(RunSceneSteeringTest, FirstTouchAnywhereOnTheStartOverlayBeginsAChallenge) {
    // The overlay invites a tap; its hand icon and hint lie over the play area.
    for (const char* where : {"TouchArea", "m_finger"}) {
        SCOPED_TRACE(where);
        MainView& v = startRun(4);
        ASSERT_TRUE(v.m_mainMenuView.get()->activeSelf());
        run(1.0f);
        EXPECT_FALSE(gm.m_isGameStart);
        EXPECT_FLOAT_EQ(carrier().transform().localPosition().z, 0.0f) << "the ball stands until the first touch";
        const glm::vec2 at = std::string(where) == "TouchArea" ? spot() : centreOf(where);
        press(at);
        frames(1, kFrame);
        EXPECT_TRUE(gm.m_isGameStart);
        EXPECT_FALSE(v.m_mainMenuView.get()->activeSelf());
        EXPECT_TRUE(v.isMouseDown());
        release(at);
        run(1.0f);
        EXPECT_GT(carrier().transform().localPosition().z, 9.0f);
        EXPECT_FALSE(v.isMouseDown());
        gm.endGame(false);  // a new run is prepared after the last one ended
    }
}

TEST_F(RunSceneSteeringTest, AfterAReviveSteeringStartsFromANewPress) {
    // The finger is down when the ball dies; it is lifted after the death (or only after the
    // revive), the pointer wanders 40 px while the fail panel is up, then the run is revived.
    struct Case {
        const char* name;
        bool releaseAfterDeath;
    };
    for (const Case& c : {Case{"finger lifted after the death", true}, Case{"finger lifted after the revive", false}}) {
        SCOPED_TRACE(c.name);
        MainView& v = startRun(0);
        v.ballAni()->m_isStart = false;
        const glm::vec2 base = spot();
        press(base);
        frames(1, kFrame);
        gm.endGame(false);
        const glm::vec2 wandered = base + glm::vec2(40.0f, 0.0f);
        if (c.releaseAfterDeath) {
            release(wandered);
            frames(1, kFrame);
            EXPECT_FALSE(v.isMouseDown()) << "a release is processed while no run is in progress";
        } else {
            moveTo(wandered);
            frames(1, kFrame);
        }
        const float before = carrierTurn(), ballBefore = ballTurn();
        gm.reStartGame();
        v.ballAni()->m_isStart = false;
        // Mouse moves with no button held turn nothing.
        for (float x : {60.0f, 90.0f, 130.0f}) {
            moveTo(base + glm::vec2(x, 0.0f));
            frames(1, kFrame);
            ASSERT_NEAR(carrierTurn(), before, 1e-3f) << "no jump and no turn without a press, pointer at +" << x;
            ASSERT_NEAR(ballTurn(), ballBefore, 1e-3f);
        }
        // A new press takes its own reference.
        const glm::vec2 at = base + glm::vec2(130.0f, 0.0f);
        if (!c.releaseAfterDeath) {
            release(at);
            frames(1, kFrame);
        }
        press(at);
        frames(1, kFrame);
        moveTo(at + glm::vec2(10.0f, 0.0f));
        frames(1, kFrame);
        EXPECT_NEAR(carrierTurn() - before, 3.5f, 1e-3f);
        EXPECT_NEAR(ballTurn() - ballBefore, 3.5f, 1e-3f);
        release(at);
        frames(1, kFrame);
        gm.endGame(false);
    }
}

}  // namespace
}  // namespace gyro::testing
