/*
 * Turns the local sphere into a world-space sphere with its bounding box.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

WorldShape SphereCollider::worldShape(const glm::mat4& m) const {
    // Column lengths are the axis scales: scales 1, 2, 3 with radius 0.5 give 1.5.
    const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    WorldShape w;
    w.kind = WorldShape::Kind::Sphere;
    w.center = glm::vec3(m * glm::vec4(m_center, 1.0f));
    w.radius = std::abs(m_radius) * scale;
    w.aabbMin = w.center - glm::vec3(w.radius);
    w.aabbMax = w.center + glm::vec3(w.radius);
    return w;
}

}  // namespace platform
