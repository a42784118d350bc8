#pragma once
// Turns a transform by the given Euler angles about its own axes, however large: 4320 degrees
// about z are twelve turns, and the z angle ends exactly that far past where it began. It
// adds to the rotation frame by frame, so other changes made meanwhile are kept.

#include <glm/glm.hpp>

#include "platform/tween/Tweener.h"

namespace platform::tween {

class RotateAddTween final : public Tweener {
public:
    RotateAddTween(Transform& transform, const glm::vec3& degrees, float duration);

protected:
    void captureStart() override { m_applied = glm::dvec3(0.0); }
    void apply(double p) override;

private:
    glm::vec3 m_amount;
    glm::dvec3 m_applied{0.0};  // what has been added so far, as it landed in the angles
};

}  // namespace platform::tween
