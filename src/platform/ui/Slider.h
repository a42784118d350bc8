#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (or a filled image) and
// a handle, and set by pressing or dragging along it when interactable.

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Slider final : public ComponentOf<Slider, Selectable>, public DragHandler, public InitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    // The value is clamped into the new range; non-finite limits are refused with a warning.
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool on);

    float value() const { return m_value; }
    // Clamped to the range (rounded with whole numbers); listeners run when it changed.
    // A non-finite value is refused with a warning.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float n);

    Direction direction() const { return m_direction; }
    void setDirection(Direction d);
    RectTransform* fillRect() const { return m_fillRect.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handleRect.get(); }
    void setHandleRect(RectTransform* r);

    UiEvent<float>& onValueChanged() { return m_onValueChanged; }

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onCloned(const CloneMap& map) override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(const PointerEventData& e);

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    UiEvent<float> m_onValueChanged;
};

}  // namespace platform
