#pragma once
// The run scene's full-screen input area: its press and release steer the ball. Buttons above
// it take their own presses.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace gyro {

class MainView;

class PlayArea : public platform::ComponentOf<PlayArea>, public platform::PointerDownHandler, public platform::PointerUpHandler {
public:
    platform::Ref<MainView> m_view;
    void onPointerDown(platform::PointerEventData& e) override;
    void onPointerUp(platform::PointerEventData& e) override;
};

}  // namespace gyro
