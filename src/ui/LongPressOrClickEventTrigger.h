#pragma once
// Tells a long press from a click: a press held longer than durationThreshold (game time) runs
// onLongPress once, and the click that ends it is then swallowed; a shorter press runs onClick.

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEvent.h"

namespace gyro {

class LongPressOrClickEventTrigger : public platform::ComponentOf<LongPressOrClickEventTrigger>,
                                     public platform::PointerDownHandler,
                                     public platform::PointerUpHandler,
                                     public platform::PointerExitHandler,
                                     public platform::PointerClickHandler {
public:
    float durationThreshold = 0.5f;
    platform::UiEvent<> onLongPress;
    platform::UiEvent<> onClick;

    bool isPointerDown = false;
    bool longPressTriggered = false;
    float timePressStarted = 0.0f;

    void update() override;
    void onPointerDown(platform::PointerEventData& e) override;
    void onPointerUp(platform::PointerEventData& e) override;
    void onPointerExit(platform::PointerEventData& e) override;
    void onPointerClick(platform::PointerEventData& e) override;
};

}  // namespace gyro
