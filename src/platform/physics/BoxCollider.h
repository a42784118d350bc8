#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` about `center`, in the object's local space (turned and scaled with it).
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& c) { m_center = c; }
    const glm::vec3& size() const { return m_size; }
    void setSize(const glm::vec3& s) { m_size = s; }

    using Collider::worldShape;
    WorldShape worldShape(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
};

}  // namespace platform
