/*
 * Picks the graphic a control draws on and makes a pressed control the selected object through the
 * world's EventSystem.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {

Graphic* Selectable::targetGraphic() const {
    // An unset reference falls back to the object's own graphic, which can also be null.
    if (Graphic* g = m_targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::onPointerDown(PointerEventData& e) {
    // Only button 0 selects, and only while the control is interactable.
    if (e.button != 0 || !isInteractable()) return;
    gameObject().world().service<EventSystem>().setSelectedGameObject(&gameObject());
}

void Selectable::onCloned(const CloneMap& map) { m_targetGraphic = map.remap(m_targetGraphic); }

}  // namespace platform
