/*
 * Builds view and projection matrices, maps world points to the screen, and keeps a shared list of
 * enabled cameras in the order they were enabled. main() searches that list, so onEnable and
 * onDisable must stay paired.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {
namespace {
std::vector<Ref<Camera>>& cameras() {
    static std::vector<Ref<Camera>> list;
    return list;
}
}  // namespace

glm::mat4 Camera::viewMatrix() const {
    // The engine's space is left-handed with cameras looking down +z; OpenGL's view space
    // looks down -z, so the view mirrors z.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(transform().localToWorldMatrix());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

void Camera::onEnable() { cameras().emplace_back(this); }

void Camera::onDisable() {
    auto& list = cameras();
    // Empty refs are dropped along with this camera.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& c) { return !c || c.get() == this; }),
               list.end());
}

std::optional<glm::vec2> Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return std::nullopt;
    const glm::vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * viewMatrix() * glm::vec4(world, 1.0f);
    // w is the distance ahead of the camera; zero cannot be divided by, and a negative one would
    // mirror the point.
    if (clip.w <= 0.0f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels: (0, 0.5) on 800 by 600 gives (400, 450). Points outside the view land
    // off screen.
    return (ndc * 0.5f + 0.5f) * screenSize;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const auto& ref : cameras()) {
        Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace platform
