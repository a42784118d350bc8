#pragma once
// Whether a touch or a screen point is over the interface, as the current event system sees
// it. Positions are screen pixels from the lower-left corner.

#include <cstdint>

#include <glm/glm.hpp>

namespace platform {
class Canvas;
}

namespace gyro {

class ClickIsOverUI {
public:
    static ClickIsOverUI Instance;

    // Whether the pointer was over an interface object at its last event (one pointer: the
    // finger number is not told apart). False when the world has no event system.
    bool IsPointerOverUIObject(std::int32_t fingerID) const;
    // Whether anything that takes the pointer lies under the point, on any canvas.
    bool IsPointerOverUIObject(glm::vec3 screenPosition) const;
    // The same through one canvas's tree only.
    bool IsPointerOverUIObject(const platform::Canvas& canvas, glm::vec2 screenPosition) const;
};

}  // namespace gyro
