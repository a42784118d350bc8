/*
 * showGuide() measures the target, stores its half extents as goals and the canvas reach as the
 * starting offsets, and sets up the material; update() then damps the offsets towards the goals
 * and passes them to the shader. The material doubles as the switch: until showGuide() succeeds
 * once there is none, and update() does nothing.
 */
#include "ui/RectGuidanceController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/GuidanceCanvas.h"
#include "ui/GuidanceEventPenetrate.h"

namespace gyro {

void RectGuidanceController::showGuide() {
    _eventPenetrate = gameObject().getComponent<GuidanceEventPenetrate>();
    if (GuidanceEventPenetrate* filter = _eventPenetrate.get()) filter->SetTargetImage(Target.get());
    auto* overlay = gameObject().getComponent<platform::Image>();
    platform::Image* target = Target.get();
    platform::Canvas* canvas = overlay ? guidance::sceneCanvas(*overlay) : nullptr;
    guidance::Hole hole;
    // The tests run left to right, so measure() is reached only with a canvas and a target that
    // exist.
    if (!overlay || !target || !canvas || !guidance::measure(*canvas, *target, hole)) {
        platform::log::warn("RectGuidanceController: no overlay image, target or canvas to measure; the guide is not shown");
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) _corners[i] = glm::vec3(hole.corners[i], 0.0f);
    // Corners 0 and 3 span the width, 0 and 1 the height. Both are halved because the hole reaches
    // out from its centre: a 200 by 80 target gives 100 and 40.
    _targetOffsetX = glm::distance(hole.corners[0], hole.corners[3]) * 0.5f;
    _targetOffsetY = glm::distance(hole.corners[0], hole.corners[1]) * 0.5f;
    _center = {hole.center, 0.0f, 0.0f};
    _material = guidance::holeMaterial(*overlay, kShader);
    _material->setVector("_Center", _center);

    const auto corners = guidance::canvasCorners(*canvas);
    for (std::size_t i = 0; i < 4; ++i) {
        // Even corners feed the horizontal reach and odd ones the vertical. For an 800 by 600
        // canvas around the origin, with corners in order around it and the hole at (100, 50), the
        // reach is 500 and 350.
        const glm::vec2 d = glm::abs(corners[i] - hole.center);
        if (i % 2 == 0)
            _currentOffsetX = std::max(_currentOffsetX, d.x);
        else
            _currentOffsetY = std::max(_currentOffsetY, d.y);
    }
    _material->setFloat("_SliderX", _currentOffsetX);
    _material->setFloat("_SliderY", _currentOffsetY);
}

void RectGuidanceController::update() {
    if (!_material) return;
    const float dt = platform::Time::deltaTime();
    const float x = platform::Mathf::smoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, dt);
    // The shader value is rewritten only when it really changes, but the offset is stored every
    // frame so the damping carries on from it.
    if (!platform::Mathf::approximately(x, _currentOffsetX)) _material->setFloat("_SliderX", x);
    _currentOffsetX = x;
    const float y = platform::Mathf::smoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, dt);
    if (!platform::Mathf::approximately(y, _currentOffsetY)) _material->setFloat("_SliderY", y);
    _currentOffsetY = y;
}

void RectGuidanceController::onCloned(const platform::CloneMap& map) {
    Target = map.remap(Target);
    _eventPenetrate = map.remap(_eventPenetrate);
    // The clone lets go of the shared material so that it cannot drive the one its source uses; it
    // stays idle until its own showGuide().
    _material.reset();
}

}  // namespace gyro
