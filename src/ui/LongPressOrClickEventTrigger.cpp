/*
 * Pointer-down stamps the game time, update() compares it with the threshold each frame, and up or
 * exit ends the timing. The longPressTriggered flag outlives the release, so the click that
 * follows can still see it; only the next pointer-down clears it.
 */
#include "ui/LongPressOrClickEventTrigger.h"

#include "platform/core/Time.h"

namespace gyro {

void LongPressOrClickEventTrigger::update() {
    if (!isPointerDown || longPressTriggered) return;
    if (static_cast<float>(platform::Time::time()) - timePressStarted > durationThreshold) {
        longPressTriggered = true;
        onLongPress.invoke();
    }
}

void LongPressOrClickEventTrigger::onPointerDown(platform::PointerEventData&) {
    timePressStarted = static_cast<float>(platform::Time::time());
    isPointerDown = true;
    longPressTriggered = false;
}

void LongPressOrClickEventTrigger::onPointerUp(platform::PointerEventData&) { isPointerDown = false; }

void LongPressOrClickEventTrigger::onPointerExit(platform::PointerEventData&) { isPointerDown = false; }

void LongPressOrClickEventTrigger::onPointerClick(platform::PointerEventData&) {
    if (!longPressTriggered) onClick.invoke();
}

}  // namespace gyro
