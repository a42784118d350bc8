/*
 * Keeps the on/off state and its mark in step: clicks and setters alike go through set, which
 * stores the state, refreshes the mark and then tells listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::set(bool on, bool notify) {
    const bool changed = on != m_isOn;
    m_isOn = on;
    showMark();
    if (changed && notify) m_onValueChanged.invoke(m_isOn);
}

void Toggle::setGraphic(Graphic* g) {
    m_graphic = g;
    showMark();
}

void Toggle::showMark() {
    if (Graphic* g = m_graphic.get()) g->setRendererAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.button == 0 && isInteractable()) setIsOn(!m_isOn);
}

void Toggle::onCloned(const CloneMap& map) {
    Selectable::onCloned(map);
    // The clone must drive its own mark, not the source object's.
    m_graphic = map.remap(m_graphic);
}

}  // namespace platform
