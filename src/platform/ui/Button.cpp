/*
 * Sends button 0 clicks and direct presses through one interactable check.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::press() {
    if (isInteractable()) m_onClick.invoke();
}

void Button::onPointerClick(PointerEventData& e) {
    if (e.button == 0) press();
}

}  // namespace platform
