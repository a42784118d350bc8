/*
 * Pointer-down plays the effect at once and starts a press timer that update() checks each frame;
 * a long press only writes a log line. Release, exit or expiry clears isDown, so one press logs at
 * most once.
 */
#include "ui/OnButtonAudio.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "services/AudioManager.h"

namespace gyro {

void OnButtonAudio::onPointerDown(platform::PointerEventData&) {
    isDown = true;
    lastIsDownTime = static_cast<float>(platform::Time::time());
    AudioManager::PlayEffectAudio("button", false, false);
}

void OnButtonAudio::onPointerUp(platform::PointerEventData&) { isDown = false; }

void OnButtonAudio::onPointerExit(platform::PointerEventData&) { isDown = false; }

void OnButtonAudio::update() {
    if (!isDown) return;
    const float now = static_cast<float>(platform::Time::time());
    if (now - lastIsDownTime > delay) {
        platform::log::info("长按");
        lastIsDownTime = now;
        isDown = false;
    }
}

}  // namespace gyro
