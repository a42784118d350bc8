#pragma once
// Clips everything under its object to its own rectangle: the renderer draws the subtree
// only inside the rectangle's screen bounds (nested masks intersect), and the pointer reaches
// nothing of the subtree outside them.

#include <optional>

#include "platform/core/Component.h"
#include "platform/render/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Mask : public ComponentOf<Mask>, public RaycastFilter {
public:
    // The clip area in screen pixels; nothing when the object is not on a canvas.
    std::optional<Rect> clipRect() const;

    bool isRaycastLocationValid(glm::vec2 screenPoint) const override;
};

}  // namespace platform
