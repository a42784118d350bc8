#pragma once
// A guidance overlay with a round hole: when created it opens the hole over the whole canvas,
// which then closes smoothly onto the circle through the target's corners. The overlay image
// draws with the "UI/CircleGuidance" shader, which reads "_Center" and "_Slider".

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

class CircleGuidanceController : public platform::ComponentOf<CircleGuidanceController> {
public:
    static constexpr const char* kShader = "UI/CircleGuidance";

    platform::Ref<platform::Image> Target;

    // Measures the target and opens the hole (done when created; a target given later is
    // measured when the component starts, or at a call).
    void showGuide();

    void awake() override;
    void start() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    std::array<glm::vec3, 4> _corners{};
    glm::vec4 _center{0.0f};
    float _radius = 0.0f;
    float _currentRadius = 0.0f;
    float _shrinkTime = 0.5f;
    float _shrinkVelocity = 0.0f;
    std::shared_ptr<platform::Material> _material;
};

}  // namespace gyro
