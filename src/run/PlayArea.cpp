/*
 * Forwards presses and releases to the run's view, and drops them when the view reference is
 * empty.
 */
#include "run/PlayArea.h"

#include "run/MainView.h"

namespace gyro {

void PlayArea::onPointerDown(platform::PointerEventData&) {
    if (MainView* v = m_view.get()) v->onTouchEnter();
}

void PlayArea::onPointerUp(platform::PointerEventData&) {
    if (MainView* v = m_view.get()) v->onTouchExit();
}

}  // namespace gyro
