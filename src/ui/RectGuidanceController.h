#pragma once
// A guidance overlay with a rectangular hole: showGuide() opens the hole over the whole canvas
// and it then closes smoothly onto the target's rectangle (smoothing time _shrinkTime). The
// overlay image draws with the "UI/RectGuidance" shader, which reads "_Center", "_SliderX"
// and "_SliderY" in canvas units.

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Material;
}  // namespace platform

namespace gyro {

class GuidanceEventPenetrate;

class RectGuidanceController : public platform::ComponentOf<RectGuidanceController> {
public:
    static constexpr const char* kShader = "UI/RectGuidance";

    platform::Ref<platform::Image> Target;

    void setGuideTarget(platform::Image* tagget) { Target = tagget; }
    // Measures the target and starts the hole from at least the canvas's corners. Without a
    // target, or with one off the canvas, it logs and leaves the overlay as it was.
    void showGuide();

    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    std::array<glm::vec3, 4> _corners{};
    glm::vec4 _center{0.0f};
    float _targetOffsetX = 0.0f, _targetOffsetY = 0.0f;
    float _currentOffsetX = 0.0f, _currentOffsetY = 0.0f;
    float _shrinkTime = 0.5f;
    float _shrinkVelocityX = 0.0f, _shrinkVelocityY = 0.0f;
    std::shared_ptr<platform::Material> _material;
    platform::Ref<GuidanceEventPenetrate> _eventPenetrate;
};

}  // namespace gyro
