/*
 * Pushes its object forward by speed times step length in each fixed step, and moves the camera in
 * lateUpdate by a stored offset.
 */
#include "run/MoveAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace gyro {

void MoveAnimation::start() {
    if (m_delay > 0.0f) invoke("doEf", m_delay, [this] { doEf(); });
}

void MoveAnimation::fixedUpdate() {
    if (!m_isStart) return;
    transform().translate({0.0f, 0.0f, m_duration * platform::Time::fixedDeltaTime()});
}

void CameraFlow::start() {
    // With the target at z 10 and the camera at z 4 this stores 6; lateUpdate subtracts it.
    if (platform::GameObject* t = target.get()) offset = t->transform().position() - transform().position();
}

void CameraFlow::lateUpdate() {
    if (platform::GameObject* t = target.get()) transform().setPosition(t->transform().position() - offset);
}

}  // namespace gyro
