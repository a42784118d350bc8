#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>

namespace platform {
class Rigidbody;
}

namespace gyro {

// Moves the ball carrier forward along its own z in every fixed step while started.
class MoveAnimation : public platform::ComponentOf<MoveAnimation> {
public:
    bool m_isStart = false;
    float m_duration = 10.0f;                                      // forward speed in units per second
    platform::tween::Ease m_Ease = platform::tween::Ease::Linear;  // kept for templates; the motion is linear
    int m_desiner = 1;
    float m_delay = 0.0f;
    platform::Ref<platform::Rigidbody> m_rigid;

    void start() override;
    void fixedUpdate() override;
    void doEf() {}
};

// Keeps the camera at its starting offset from the target (position only).
class CameraFlow : public platform::ComponentOf<CameraFlow> {
public:
    platform::Ref<platform::GameObject> target;
    glm::vec3 offset{0.0f};
    bool m_isRun = true;

    void start() override;
    void lateUpdate() override;
};

}  // namespace gyro
