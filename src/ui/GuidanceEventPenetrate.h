#pragma once
// The touch filter of a guidance overlay: with a target image set, touches inside the target
// pass through the overlay to the control below; all others are taken by the overlay.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {
class Image;
}

namespace gyro {

class GuidanceEventPenetrate : public platform::ComponentOf<GuidanceEventPenetrate>, public platform::RaycastFilter {
public:
    void SetTargetImage(platform::Image* target) { _targetImage = target; }
    // Whether the overlay takes a touch at the screen point.
    bool IsRaycastLocationValid(glm::vec2 sp) const;
    bool isRaycastLocationValid(glm::vec2 screenPoint) const override { return IsRaycastLocationValid(screenPoint); }

    void onCloned(const platform::CloneMap& map) override;

    platform::Ref<platform::Image> _targetImage;
};

}  // namespace gyro
