#pragma once

#include <memory>

#include "platform/physics/Collider.h"

namespace platform {

// The triangles of a mesh (local space, shared between copies of a template). Only the surface
// counts: a shape wholly inside a closed mesh touches nothing.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return m_mesh; }
    // Indices out of range are ignored (with a warning), so a bad mesh cannot read astray.
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);

    using Collider::worldShape;
    WorldShape worldShape(const glm::mat4& localToWorld) const override;

private:
    std::shared_ptr<const CollisionMesh> m_mesh;
    glm::vec3 m_localMin{0.0f};
    glm::vec3 m_localMax{0.0f};
};

}  // namespace platform
