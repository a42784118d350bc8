#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere about `center` (local space); its radius grows with the largest axis of the scale.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& c) { m_center = c; }
    float radius() const { return m_radius; }
    void setRadius(float r) { m_radius = r; }

    using Collider::worldShape;
    WorldShape worldShape(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace platform
