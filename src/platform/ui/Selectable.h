#pragma once
// Base of the controls (button, slider, toggle): whether the player can use it, and the
// selection on press. A control that is not interactable still takes the pointer (its
// graphic is there) but does nothing with it.

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Selectable : public Component, public PointerDownHandler {
public:
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on) { m_interactable = on; }
    // Active, enabled and interactable.
    bool isInteractable() const { return m_interactable && isActiveAndEnabled(); }

    // The graphic the control draws its state on (none: the graphic on its own object).
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { m_targetGraphic = g; }

    void onPointerDown(PointerEventData& e) override;
    void onCloned(const CloneMap& map) override;

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
};

}  // namespace platform
