/*
 * Gathers the UI's separate handler interfaces into one table of callback lists, indexed by event
 * kind. The event system looks for handlers by casting each component to the interface it needs,
 * so this component counts as a handler for every kind listed here, even one with no callback
 * registered. Each handler passes its event to run(), which invokes the list that entry() hands
 * out for that kind.
 */
#pragma once
// A component that takes every pointer, drag, scroll and selection event on its object and
// runs the callbacks registered for that kind. Subclasses may override the handlers to take
// the events themselves. Like any drag handler it keeps drags from reaching its ancestors.

#include <array>
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// The values index EventTrigger's table from 0, and Count is its size, so Count must stay last. A
// new kind needs a value before Count, its handler interface as a base and an override that calls
// run().
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    Select,
    Deselect,
    UpdateSelected,
    Count
};

class EventTrigger : public ComponentOf<EventTrigger>,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler {
public:
    using Entry = UiEvent<PointerEventData&>;

    // Gives the stored list itself, so callbacks added through it run at the next event of that
    // kind. The index is unchecked: Count is not a valid argument.
    Entry& entry(EventTriggerType type) { return m_entries[static_cast<std::size_t>(type)]; }

    // An override in a subclass replaces this call, so the callbacks registered for the kind run
    // only if it calls run() or the base handler.
    void onPointerEnter(PointerEventData& e) override { run(EventTriggerType::PointerEnter, e); }
    void onPointerExit(PointerEventData& e) override { run(EventTriggerType::PointerExit, e); }
    void onPointerDown(PointerEventData& e) override { run(EventTriggerType::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { run(EventTriggerType::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { run(EventTriggerType::PointerClick, e); }
    void onInitializePotentialDrag(PointerEventData& e) override { run(EventTriggerType::InitializePotentialDrag, e); }
    void onBeginDrag(PointerEventData& e) override { run(EventTriggerType::BeginDrag, e); }
    void onDrag(PointerEventData& e) override { run(EventTriggerType::Drag, e); }
    void onEndDrag(PointerEventData& e) override { run(EventTriggerType::EndDrag, e); }
    void onDrop(PointerEventData& e) override { run(EventTriggerType::Drop, e); }
    void onScroll(PointerEventData& e) override { run(EventTriggerType::Scroll, e); }
    void onSelect(PointerEventData& e) override { run(EventTriggerType::Select, e); }
    void onDeselect(PointerEventData& e) override { run(EventTriggerType::Deselect, e); }
    void onUpdateSelected(PointerEventData& e) override { run(EventTriggerType::UpdateSelected, e); }

protected:
    void run(EventTriggerType type, PointerEventData& e) { m_entries[static_cast<std::size_t>(type)].invoke(e); }

private:
    // Holds one list per kind from construction on, so entry() and run() need no lookup that could
    // miss.
    std::array<Entry, static_cast<std::size_t>(EventTriggerType::Count)> m_entries;
};

}  // namespace platform
