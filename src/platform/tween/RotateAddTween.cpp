#include "platform/tween/RotateAddTween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform::tween {

RotateAddTween::RotateAddTween(Transform& transform, const glm::vec3& degrees, float duration)
    : Tweener(Target(transform), duration), m_amount(degrees) {}

void RotateAddTween::apply(double p) {
    auto* object = static_cast<GameObject*>(target().object.get());
    if (!object) return;
    Transform& t = object->transform();
    const glm::dvec3 want = glm::dvec3(m_amount) * p;
    const glm::vec3 delta(want - m_applied);
    if (delta == glm::vec3(0.0f)) return;
    const glm::vec3 before = t.localEulerAngles();
    t.rotate(delta);
    const glm::vec3 after = t.localEulerAngles();
    // A turn about one axis that landed in that angle alone is credited with what the angle
    // really moved, so the rounding of many small steps never adds up.
    const int axes = (delta.x != 0.0f) + (delta.y != 0.0f) + (delta.z != 0.0f);
    if (axes == 1) {
        const int axis = delta.x != 0.0f ? 0 : (delta.y != 0.0f ? 1 : 2);
        bool othersKept = true;
        for (int i = 0; i < 3; ++i)
            if (i != axis && after[i] != before[i]) othersKept = false;
        if (othersKept) {
            m_applied[axis] += static_cast<double>(after[axis]) - static_cast<double>(before[axis]);
            return;
        }
    }
    m_applied += glm::dvec3(delta);
}

}  // namespace platform::tween
