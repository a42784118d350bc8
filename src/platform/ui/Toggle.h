#pragma once
// An on/off control: a click flips it when interactable; its mark graphic is shown while on.

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Toggle final : public ComponentOf<Toggle, Selectable>, public PointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    // Listeners run when the state changed.
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    // The mark shown while on (its renderer alpha is 1 when on, 0 when off).
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* g);

    UiEvent<bool>& onValueChanged() { return m_onValueChanged; }

    void onPointerClick(PointerEventData& e) override;
    void onCloned(const CloneMap& map) override;

private:
    void set(bool on, bool notify);
    void showMark();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    UiEvent<bool> m_onValueChanged;
};

}  // namespace platform
