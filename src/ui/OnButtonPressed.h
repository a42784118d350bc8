#pragma once
// Gives a button its press feel: it shrinks to 0.92 while held (mirrored axes stay mirrored)
// and announces the press on the event bus, "COMMON_CLOSEBUTTON_CLICK" for an object named
// "close", else "COMMON_BUTTON_CLICK", with the button's scene object as the parameter.

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace gyro {

class OnButtonPressed : public platform::ComponentOf<OnButtonPressed>,
                        public platform::PointerDownHandler,
                        public platform::PointerUpHandler,
                        public platform::PointerExitHandler {
public:
    // Seconds a press lasts before it counts as a long press.
    float delay = 0.2f;
    bool isDown = false;
    // Game time when the press (or the last long press) began.
    float lastIsDownTime = 0.0f;

    void onPointerDown(platform::PointerEventData& e) override;
    void onPointerUp(platform::PointerEventData& e) override;
    void onPointerExit(platform::PointerEventData& e) override;
    void update() override;
};

}  // namespace gyro
