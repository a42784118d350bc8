/*
 * Takes the clip area from the object's RectTransform and tests pointer positions against it.
 */
#include "platform/ui/Mask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::optional<Rect> Mask::clipRect() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->screenRect();
}

bool Mask::isRaycastLocationValid(glm::vec2 p) const {
    const auto r = clipRect();
    // With no clip area, every point is rejected.
    if (!r) return false;
    // Points exactly on an edge count as inside.
    return p.x >= r->x && p.y >= r->y && p.x <= r->x + r->width && p.y <= r->y + r->height;
}

}  // namespace platform
