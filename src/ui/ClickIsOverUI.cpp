/*
 * Passes each query to the event system of the current world, looked up anew every time so that no
 * pointer outlives a world change. One overload reads the pointer state kept there; the other two
 * cast at the given point, and a non-empty hit list means yes.
 */
#include "ui/ClickIsOverUI.h"

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace gyro {
namespace {

platform::EventSystem* eventSystem() {
    platform::World* w = platform::World::current();
    return w ? w->findService<platform::EventSystem>() : nullptr;
}

}  // namespace

ClickIsOverUI ClickIsOverUI::Instance;

bool ClickIsOverUI::IsPointerOverUIObject(std::int32_t) const {
    const platform::EventSystem* es = eventSystem();
    return es && es->isPointerOverGameObject();
}

bool ClickIsOverUI::IsPointerOverUIObject(glm::vec3 screenPosition) const {
    const platform::EventSystem* es = eventSystem();
    return es && !es->raycastAll(glm::vec2(screenPosition)).empty();
}

bool ClickIsOverUI::IsPointerOverUIObject(const platform::Canvas& canvas, glm::vec2 screenPosition) const {
    const platform::EventSystem* es = eventSystem();
    return es && !es->raycast(canvas, screenPosition).empty();
}

}  // namespace gyro
