/*
 * Pointer-down sets the pressed scale and raises an event, while update() times the press and logs
 * it once past the delay.
 */
#include "ui/OnButtonPressed.h"

#include <any>

#include <glm/glm.hpp>

#include "frame/EventsMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace gyro {
namespace {

// Keeps only the sign of the current scale: an axis at -1 becomes -0.92 on press and -1 again on
// release. Zero counts as positive.
float signedUnit(float axis, float size) { return axis >= 0.0f ? size : -size; }

}  // namespace

void OnButtonPressed::onPointerDown(platform::PointerEventData&) {
    isDown = true;
    lastIsDownTime = static_cast<float>(platform::Time::time());
    const glm::vec3 s = transform().localScale();
    transform().setLocalScale({signedUnit(s.x, 0.92f), signedUnit(s.y, 0.92f), 0.92f});
    const char* key = gameObject().name() == "close" ? "COMMON_CLOSEBUTTON_CLICK" : "COMMON_BUTTON_CLICK";
    // The std::any holds a raw pointer, so a listener has to cast to exactly that pointer type and
    // does not own the object.
    Engine::EventsMgr::Instance().TriggerEvent(key, std::any(&gameObject()));
}

void OnButtonPressed::onPointerUp(platform::PointerEventData&) {
    isDown = false;
    const glm::vec3 s = transform().localScale();
    transform().setLocalScale({signedUnit(s.x, 1.0f), signedUnit(s.y, 1.0f), 1.0f});
}

void OnButtonPressed::onPointerExit(platform::PointerEventData&) { isDown = false; }

void OnButtonPressed::update() {
    if (!isDown) return;
    const float now = static_cast<float>(platform::Time::time());
    if (now - lastIsDownTime > delay) {
        platform::log::info("长按");
        lastIsDownTime = now;
        isDown = false;
    }
}

}  // namespace gyro
