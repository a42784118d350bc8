/*
 * Sets the image on its own object to fully transparent black in awake, then tweens it to its
 * dimmed colour over 0.27 s in start. The order matters: the fade has to begin from clear,
 * whatever colour the image came with.
 */
#include "ui/SecPageMaskPop.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace gyro {

void SecPageMaskPop::awake() {
    if (auto* img = gameObject().getComponent<platform::Image>()) {
        img->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    } else {
        platform::log::warnf("SecPageMaskPop on \"{}\" finds no image to dim with", gameObject().name());
    }
}

void SecPageMaskPop::start() {
    if (auto* img = gameObject().getComponent<platform::Image>()) platform::tween::color(*img, {0.0f, 0.0f, 0.0f, 0.7f}, 0.27f);
}

}  // namespace gyro
