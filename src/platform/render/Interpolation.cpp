#include "platform/render/Interpolation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void FixedStepInterpolation::onEnable() {
    m_current = m_previous = transform().localPosition();
    m_hasSteps = false;
}

void FixedStepInterpolation::fixedUpdate() {
    // Runs after the mover's own fixedUpdate when added after it: records where the step ended.
    // The position seen here was set by the previous step (or by a teleport since).
    m_previous = m_hasSteps ? m_current : transform().localPosition();
    m_current = transform().localPosition();
    m_hasSteps = true;
}

void FixedStepInterpolation::beginDraw(float alpha) {
    const glm::vec3 now = transform().localPosition();
    m_saved = now;
    m_drawing = true;
    // Only the part moved by fixed steps is smoothed; a jump made outside them is drawn as is.
    if (!m_hasSteps || glm::distance(now, m_current) > 1e-4f) return;
    transform().setLocalPosition(glm::mix(m_previous, m_current, std::clamp(alpha, 0.0f, 1.0f)));
}

void FixedStepInterpolation::endDraw() {
    if (!m_drawing) return;
    transform().setLocalPosition(m_saved);
    m_drawing = false;
}

namespace {
std::vector<FixedStepInterpolation*> collect(World& world) {
    std::vector<FixedStepInterpolation*> out;
    world.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto* c : o.getComponents<FixedStepInterpolation>())
            if (c->enabled()) out.push_back(c);
    });
    return out;
}
}  // namespace

void beginInterpolatedDraw(World& world) {
    const FrameTime& t = world.time();
    const float alpha = t.fixedDeltaTime > 0.0f ? static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime) : 1.0f;
    for (auto* c : collect(world)) c->beginDraw(alpha);
}

void endInterpolatedDraw(World& world) {
    for (auto* c : collect(world)) c->endDraw();
}

}  // namespace platform
