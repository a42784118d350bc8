/*
 * Turns a box in local space into an oriented world-space one, with unit axes, scaled half extents
 * and an enclosing axis-aligned box.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

WorldShape BoxCollider::worldShape(const glm::mat4& m) const {
    WorldShape w;
    w.kind = WorldShape::Kind::Box;
    w.center = glm::vec3(m * glm::vec4(m_center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 axis(m[i]);
        const float len = glm::length(axis);
        w.axes[i] = len > 0.0f ? axis / len : glm::vec3(0.0f);
        // A size of 2 under a column of length 3 gives a half extent of 3.
        w.half[i] = 0.5f * std::abs(m_size[i]) * len;
    }
    const glm::vec3 reach = glm::abs(w.axes[0]) * w.half.x + glm::abs(w.axes[1]) * w.half.y + glm::abs(w.axes[2]) * w.half.z;
    w.aabbMin = w.center - reach;
    w.aabbMax = w.center + reach;
    return w;
}

}  // namespace platform
