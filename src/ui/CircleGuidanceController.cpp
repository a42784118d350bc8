/*
 * Measures the target and canvas once through the guidance helpers, then shrinks the hole's radius
 * each frame and passes it to the overlay's material. The material pointer doubles as the sign
 * that measuring succeeded: update() does nothing until showGuide() has set it.
 */
#include "ui/CircleGuidanceController.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/GuidanceCanvas.h"

namespace gyro {

void CircleGuidanceController::awake() {
    if (Target.get()) showGuide();
}

void CircleGuidanceController::start() {
    // Serves a target assigned after awake(); a guide already opened is not measured again.
    if (!_material && Target.get()) showGuide();
}

void CircleGuidanceController::showGuide() {
    auto* overlay = gameObject().getComponent<platform::Image>();
    platform::Image* target = Target.get();
    platform::Canvas* canvas = overlay ? guidance::sceneCanvas(*overlay) : nullptr;
    guidance::Hole hole;
    if (!overlay || !target || !canvas || !guidance::measure(*canvas, *target, hole)) {
        platform::log::warn("CircleGuidanceController: no overlay image, target or canvas to measure; the guide is not shown");
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) _corners[i] = glm::vec3(hole.corners[i], 0.0f);
    // Corners 0 and 2 are opposite, so a 60 x 80 target has a diagonal of 100 and a radius of 50.
    _radius = glm::distance(hole.corners[0], hole.corners[2]) * 0.5f;
    _center = {hole.center, 0.0f, 0.0f};
    _material = guidance::holeMaterial(*overlay, kShader);
    _material->setVector("_Center", _center);
    // The farthest canvas corner sets the starting radius, so the hole begins by covering the
    // whole canvas.
    for (const glm::vec2& c : guidance::canvasCorners(*canvas))
        _currentRadius = std::max(_currentRadius, glm::distance(c, hole.center));
    _material->setFloat("_Slider", _currentRadius);
}

void CircleGuidanceController::update() {
    if (!_material) return;
    const float r =
        platform::Mathf::smoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, platform::Time::deltaTime());
    if (!platform::Mathf::approximately(r, _currentRadius)) _material->setFloat("_Slider", r);
    _currentRadius = r;
}

void CircleGuidanceController::onCloned(const platform::CloneMap& map) {
    Target = map.remap(Target);
    // A kept pointer would make start() skip measuring and update() drive the source's material.
    _material.reset();
}

}  // namespace gyro
