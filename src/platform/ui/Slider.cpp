/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle, or by an
 * image's fill amount. Pointer input is turned into a share from 0 to 1 along the track, then into
 * a value, and ends in set(), which clamps, stores, redraws and notifies in that order. Range and
 * whole-number changes pass the stored value through set() again.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float Slider::clampValue(float v) const {
    // The bounds are sorted first because std::clamp needs low before high, and the minimum may be
    // set above the maximum.
    float c = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_wholeNumbers) c = std::round(c);
    return c;
}

void Slider::set(float v, bool notify) {
    if (!std::isfinite(v)) {
        log::warn("Slider: non-finite value refused");
        return;
    }
    const float c = clampValue(v);
    const bool changed = c != m_value;
    m_value = c;
    // Redrawn even when the value is the same, since a new range changes where that value lies.
    updateVisuals();
    // Runs last, so listeners find the value and the visuals already updated.
    if (changed && notify) m_onValueChanged.invoke(m_value);
}

void Slider::setMinValue(float v) {
    if (!std::isfinite(v)) {
        log::warn("Slider: non-finite minimum refused");
        return;
    }
    // Raising the minimum to 5 with the value at 2 moves the value to 5 and notifies listeners.
    m_min = v;
    set(m_value, true);
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v)) {
        log::warn("Slider: non-finite maximum refused");
        return;
    }
    m_max = v;
    set(m_value, true);
}

void Slider::setWholeNumbers(bool on) {
    // Turning this on rounds 2.6 to 3 at once; turning it off leaves the value as it is.
    m_wholeNumbers = on;
    set(m_value, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    if (std::abs(m_max - m_min) < 1e-12f) return 0.0f;
    // A reversed range works too: minimum 20, maximum 10 and value 15 give -5 / -10 = 0.5.
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    if (!std::isfinite(n)) {
        log::warn("Slider: non-finite value refused");
        return;
    }
    setValue(m_min + (m_max - m_min) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::setDirection(Direction d) {
    m_direction = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    m_fillRect = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    m_handleRect = r;
    updateVisuals();
}

// With a share of 0.25 and RightToLeft, the fill is anchored from 0.75 to 1 and the handle sits at
// 0.75. Across the other axis both parts span the whole parent.
void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool reverse = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const int axis = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* fill = m_fillRect.get()) {
        Image* image = fill->gameObject().getComponent<Image>();
        // A filled image shows the share by itself, so its anchors are left untouched.
        if (image && image->type() == Image::Type::Filled) {
            image->setFillAmount(n);
        } else {
            glm::vec2 lo(0.0f), hi(1.0f);
            if (reverse)
                lo[axis] = 1.0f - n;
            else
                hi[axis] = n;
            fill->setAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = m_handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors pin the handle to one point on the track.
        lo[axis] = hi[axis] = reverse ? 1.0f - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(const PointerEventData& e) {
    // The track is the rectangle the fill (or handle) moves in.
    RectTransform* track = nullptr;
    // The fill's parent is preferred, then the handle's, and last the slider's own rectangle.
    for (RectTransform* part : {m_fillRect.get(), m_handleRect.get()})
        if (part && part->transform().parent())
            if ((track = part->transform().parent()->gameObject().getComponent<RectTransform>())) break;
    if (!track) track = gameObject().getComponent<RectTransform>();
    if (!track) return;
    const auto local = track->screenPointToLocal(e.position);
    if (!local) return;
    const Rect r = track->rect();
    const int axis = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    const float extent = axis == 0 ? r.width : r.height;
    // A track without length has no share to compute.
    if (extent <= 0.0f) return;
    // Local coordinates start at the pivot, so the lower edge is subtracted: on a track 200 wide
    // with pivot 0.5, local x 50 gives (50 + 100) / 200 = 0.75, or 0.25 once reversed.
    float n = ((*local)[axis] - r.min()[axis]) / extent;
    if (m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom) n = 1.0f - n;
    // Clamps the share, so a pointer dragged past the end holds the slider at its limit.
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEventData& e) {
    if (e.button != 0 || !isInteractable()) return;
    // Keeps the selection on press, which this override would otherwise replace.
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
    if (e.button != 0 || !isInteractable()) return;
    setFromPointer(e);
}

// Lets the handle follow the pointer from the smallest move.
void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onCloned(const CloneMap& map) {
    // The base remaps its own graphic reference; the two parts here are added to that.
    Selectable::onCloned(map);
    m_fillRect = map.remap(m_fillRect);
    m_handleRect = map.remap(m_handleRect);
}

}  // namespace platform
