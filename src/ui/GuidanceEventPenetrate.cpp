/*
 * Tests the screen point against the target's rectangle and inverts the answer, since a point
 * inside must miss the overlay.
 */
#include "ui/GuidanceEventPenetrate.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gyro {

bool GuidanceEventPenetrate::IsRaycastLocationValid(glm::vec2 sp) const {
    const platform::Image* target = _targetImage.get();
    // Without a target the overlay takes every touch.
    if (!target) return true;
    const platform::RectTransform* rt = target->rectTransform();
    return !(rt && rt->containsScreenPoint(sp));
}

void GuidanceEventPenetrate::onCloned(const platform::CloneMap& map) { _targetImage = map.remap(_targetImage); }

}  // namespace gyro
