#pragma once
// Plays the button sound "button" when the pointer goes down on its object.

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace gyro {

class OnButtonAudio : public platform::ComponentOf<OnButtonAudio>,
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
