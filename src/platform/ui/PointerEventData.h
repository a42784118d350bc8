#pragma once
// What the event system knows about the pointer when it calls a handler. Positions are
// screen pixels (origin lower-left, y up).

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {

struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the previous pointer event
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    int button = 0;
    Ref<GameObject> pointerCurrentRaycast;  // topmost object under the pointer
    Ref<GameObject> pointerEnter;           // object the pointer is over (entered)
    Ref<GameObject> pointerPress;           // receiver of the pointer up
    Ref<GameObject> rawPointerPress;        // object hit by the press
    Ref<GameObject> pointerClick;           // receiver of the click
    Ref<GameObject> pointerDrag;            // receiver of the drags
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler of the potential drag may turn it off
    int clickCount = 0;
    double clickTime = 0.0;
};

// Handlers: a component takes an event by deriving from its interface. The event system
// calls every active and enabled component of the receiving object that has the interface.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEventData& e) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};
// Selection: the pressed control becomes the selected object until another press elsewhere.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect(PointerEventData& e) = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void onDeselect(PointerEventData& e) = 0;
};
// Called every frame on the selected object.
class UpdateSelectedHandler {
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void onUpdateSelected(PointerEventData& e) = 0;
};

}  // namespace platform
