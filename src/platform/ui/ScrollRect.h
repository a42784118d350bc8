#pragma once
// A viewport that scrolls its content rectangle vertically: dragging moves the content with
// the finger, a release lets it glide on (the speed decays by decelerationRate per second),
// and the content never leaves its bounds: its top edge stays between the viewport's top and
// the point where its bottom edge meets the viewport's bottom. The wheel scrolls too.
// The content is a child rectangle anchored to the viewport's top edge.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class RectTransform;

class ScrollRect final : public ComponentOf<ScrollRect>,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
public:
    bool inertia = true;
    // Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 40.0f;

    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* content) { m_content = content; }

    // How far the content is scrolled down from its top position, in canvas units.
    float scrollOffset() const;
    // Clamped to the bounds; stops any glide.
    void setScrollOffset(float offset);
    // Largest offset the content allows (0 when it fits the viewport).
    float maxScrollOffset() const;
    float velocity() const { return m_velocity; }
    bool dragging() const { return m_dragging; }

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

    void lateUpdate() override;
    void onDisable() override;
    void onCloned(const CloneMap& map) override;

private:
    float canvasUnitsPerPixel() const;
    // Sets the offset clamped; true when the clamp cut it.
    bool place(float offset);

    Ref<RectTransform> m_content;
    float m_velocity = 0.0f;  // canvas units per second, positive scrolls down
    bool m_dragging = false;
    float m_dragStartOffset = 0.0f;
    glm::vec2 m_dragStartPointer{0.0f};
    float m_lastDragOffset = 0.0f;
    double m_lastDragTime = 0.0;
};

}  // namespace platform
