#pragma once
// Plays like a good player: looks at the obstacle walls ahead of the ball, predicts where their
// openings will be when the ball reaches them, and drags the pointer so the ball goes through.
// It works only through pointer input, as a player's finger would: a press on the play area,
// moves, and a release and fresh press when the finger would leave the screen.

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class ScriptedInput;
}

namespace gyro {

class GapInfo;

class Autopilot : public platform::ComponentOf<Autopilot> {
public:
    Autopilot() = default;
    Autopilot(const Autopilot&) = delete;

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

    // Wall openings seen ahead of the ball this frame, nearest first (for tests and the driver).
    struct Target {
        float wallZ;      // world z of the wall
        float gapAngle;   // predicted world angle of the chosen opening at arrival, degrees
        float ballAngle;  // the ball's world angle now, degrees
    };
    const std::vector<Target>& targets() const { return m_targets; }

    // Largest pointer move per frame, in pixels.
    float m_maxStep = 140.0f;

private:
    void press(glm::vec2 at);
    void release(glm::vec2 at);
    void steer(float degrees);

    platform::ScriptedInput* m_input = nullptr;
    bool m_down = false;
    glm::vec2 m_pointer{360.0f, 400.0f};
    std::map<const GapInfo*, std::vector<float>> m_lastAngles;
    std::map<const GapInfo*, std::vector<float>> m_rates;
    std::vector<Target> m_targets;
    double m_lastTime = 0.0;
    int m_settle = 0;
};

}  // namespace gyro
