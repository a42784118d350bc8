#pragma once
// The real run scene in a headless world: a fresh data folder and run state per test, the
// game's scenes registered, helpers to press the play area and to put tagged colliders where
// the ball is.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "run/MainView.h"
#include "support/TestWorld.h"

namespace gyro::testing {

class RunSceneFixture : public testing_support::TestWorld {
protected:
    // One frame is one fixed step, so distances per frame are exact.
    static constexpr float kFrame = 0.02f;

    RunSceneFixture();
    ~RunSceneFixture() override;

    // initGame(tp) and the frames that load the run scene and start its screen.
    MainView& startRun(int tp);
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    MainView& view() const;
    platform::GameObject& carrier() const { return *view().m_ballBgObj.get(); }
    platform::GameObject& ballRoot() const { return *view().m_ballObjRoot.get(); }
    // The object that carries the ball's trigger (the ball model's first child).
    platform::GameObject& ballBody() const;
    // Local z of every segment in the window, oldest first.
    std::vector<float> windowZ() const;

    // Pointer input through the platform's scripted source, reaching the game next frame.
    glm::vec2 centreOf(const std::string& objectName) const;
    void press(glm::vec2 at);
    void moveTo(glm::vec2 at);
    void release(glm::vec2 at);

    // A thin trigger wall with a mesh collider (or a box when `box`) through the ball's
    // centre, tagged `tag`. Stands still in the world.
    platform::GameObject& wallAtBall(const std::string& tag, bool box = false);

    std::string dataDir;
    GameManager& gm;
    UserInfo& user;
};

}  // namespace gyro::testing
