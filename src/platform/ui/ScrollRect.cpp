/*
 * Turns drags, wheel steps and leftover speed into a vertical offset, which is stored only as the
 * content's anchored y. Every offset change goes through place(), which clamps it. Drag handlers
 * place the content, while lateUpdate() measures the speed during a drag and spends it as a glide
 * afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// At a scale factor of 2, one pixel is 0.5 canvas units. Without a canvas or a positive scale,
// units and pixels are taken as equal.
float ScrollRect::canvasUnitsPerPixel() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    const Canvas* root = rt ? rt->rootCanvas() : nullptr;
    const float s = root ? root->scaleFactor() : 1.0f;
    return s > 0.0f ? 1.0f / s : 1.0f;
}

float ScrollRect::scrollOffset() const {
    const RectTransform* c = m_content.get();
    return c ? c->anchoredPosition().y : 0.0f;
}

float ScrollRect::maxScrollOffset() const {
    const RectTransform* c = m_content.get();
    const auto* view = gameObject().getComponent<RectTransform>();
    if (!c || !view) return 0.0f;
    // Content 500 high in a viewport 300 high allows 200; shorter content gives 0.
    return std::max(0.0f, c->rect().height - view->rect().height);
}

bool ScrollRect::place(float offset) {
    RectTransform* c = m_content.get();
    // A missing content or non-finite offset changes nothing and does not count as cut.
    if (!c || !std::isfinite(offset)) return false;
    const float clamped = std::clamp(offset, 0.0f, maxScrollOffset());
    const glm::vec2 at = c->anchoredPosition();
    if (at.y != clamped) c->setAnchoredPosition({at.x, clamped});
    return clamped != offset;
}

void ScrollRect::setScrollOffset(float offset) {
    m_velocity = 0.0f;
    place(offset);
}

// A press alone halts a glide, before any drag begins.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { m_velocity = 0.0f; }

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled()) return;
    m_dragging = true;
    m_velocity = 0.0f;
    m_dragStartOffset = scrollOffset();
    m_dragStartPointer = e.pressPosition;  // the move within the drag threshold counts too
    // Starts level with the current offset, so the first speed sample has no false jump.
    m_lastDragOffset = m_dragStartOffset;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!m_dragging) return;
    // Measured from the start of the drag, not step by step, so a pointer that overshoots a bound
    // must come back before the content moves again.
    place(m_dragStartOffset + (e.position.y - m_dragStartPointer.y) * canvasUnitsPerPixel());
}

// The speed is left as it is, for lateUpdate() to glide on.
void ScrollRect::onEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::onScroll(PointerEventData& e) {
    m_velocity = 0.0f;
    // Wheel up (positive y) brings earlier rows back into view.
    place(scrollOffset() - e.scrollDelta.y * scrollSensitivity);
}

void ScrollRect::lateUpdate() {
    const float dt = gameObject().world().time().unscaledDeltaTime;
    // Written this way round so that NaN is turned away as well as zero, which would break the
    // division below.
    if (!(dt > 0.0f)) return;
    const float offset = scrollOffset();
    if (m_dragging) {
        // The release speed follows the last frames of the drag, smoothed.
        const float now = (offset - m_lastDragOffset) / dt;
        // At dt 0.02 the weight is 0.2, so a speed of 0 moves to 20 when the sample is 100. The
        // cap at 1 prevents overshoot on long frames.
        m_velocity += (now - m_velocity) * std::min(1.0f, dt * 10.0f);
        m_lastDragOffset = offset;
        return;
    }
    if (!inertia || m_velocity == 0.0f) {
        m_velocity = 0.0f;
        place(offset);  // content that shrank is brought back inside its bounds
        return;
    }
    // The power of dt makes the decay over a second independent of the frame rate.
    m_velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (std::abs(m_velocity) < 1.0f) m_velocity = 0.0f;
    // Reaching a bound ends the glide.
    if (place(offset + m_velocity * dt)) m_velocity = 0.0f;
}

void ScrollRect::onDisable() {
    m_dragging = false;
    m_velocity = 0.0f;
}

void ScrollRect::onCloned(const CloneMap& map) { m_content = map.remap(m_content); }

}  // namespace platform
