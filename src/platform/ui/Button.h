#pragma once
// A control that runs its click listeners when pressed and released on it while interactable.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button final : public ComponentOf<Button, Selectable>, public PointerClickHandler {
public:
    UiEvent<>& onClick() { return m_onClick; }
    // Runs the listeners as a click would, when interactable.
    void press();

    void onPointerClick(PointerEventData& e) override;

private:
    UiEvent<> m_onClick;
};

}  // namespace platform
