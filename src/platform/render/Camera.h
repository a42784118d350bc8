#pragma once
// The view the renderer draws through: perspective, background colour, culling mask by layer.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: objects on layer n are drawn
    int depth = 0;                            // cameras draw in increasing depth

    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Where a world point lands on a screen of that size (pixels from the lower-left corner);
    // nothing for a point behind the camera.
    std::optional<glm::vec2> worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

    // The enabled camera on an active object tagged "MainCamera" (else the first enabled one).
    static Camera* main();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
