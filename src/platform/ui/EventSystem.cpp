/*
 * Turns a frame's input events into handler calls on UI objects. onInput feeds the events in order
 * to process, which finds the topmost graphic under the pointer and passes its object on to press,
 * release, drag or enterExit. These share one PointerEventData, so what a press records decides
 * the later drag, click and drop until release clears it. Hits come from a walk over the scene
 * tree that collects graphics under the point and sorts them topmost first.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Assert.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

// The sorting key that all graphics under one sorting canvas share, compared field by field from
// the top.
struct Group {
    int mode = 0;  // overlay above camera
    int order = 0;
    int sequence = 0;
};

struct Candidate {
    EventSystem::Hit hit;
    Group group;
    int depth;
};

struct Walker {
    glm::vec2 point;
    std::vector<Candidate> found;
    int sequence = 0;
    int depth = 0;

    // The group is that of the nearest sorting canvas above; while it is null, graphics are passed
    // over, as they belong to no canvas. An inactive object ends the walk for its whole subtree.
    void walk(GameObject& o, const Group* group) {
        if (!o.activeInHierarchy()) return;
        Group own;
        if (const Canvas* c = o.getComponent<Canvas>()) {
            if (!c->enabled()) return;  // a disabled canvas shows nothing of its tree
            if (!group || c->overrideSorting()) {
                own.mode = c->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
                own.order = c->sortingOrder();
                // Canvases met later get a higher number and so win over earlier ones of equal
                // order.
                own.sequence = sequence++;
                // The pointer is to this call's local, which outlives the recursion below;
                // candidates copy the group instead of keeping the pointer.
                group = &own;
            }
        }
        if (group)
            for (Graphic* g : o.getComponents<Graphic>()) {
                // Counted whether or not the graphic is hit. Parents come before children and
                // earlier siblings before later ones, so the larger depth is on top.
                ++depth;
                if (g->raycast(point)) found.push_back({{&o, g}, *group, depth});
            }
        // Raycasting only reads the tree (layout writes positions, never parents).
        for (Transform* child : o.transform().children()) walk(child->gameObject(), group);
    }

    std::vector<EventSystem::Hit> sorted() {
        std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
            // Greater comes first. An overlay canvas of order 0 beats a camera canvas of order
            // 100, because mode is compared before order.
            return std::tie(a.group.mode, a.group.order, a.group.sequence, a.depth) >
                   std::tie(b.group.mode, b.group.order, b.group.sequence, b.depth);
        });
        std::vector<EventSystem::Hit> hits;
        hits.reserve(found.size());
        for (const Candidate& c : found) hits.push_back(c.hit);
        return hits;
    }
};

GameObject* commonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // An object counts as its own ancestor here, so when one of the two lies under the other, the
    // upper one is returned. Objects under different roots have none in common.
    for (Transform* ta = &a->transform(); ta; ta = ta->parent())
        for (Transform* tb = &b->transform(); tb; tb = tb->parent())
            if (ta == tb) return &ta->gameObject();
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : Service(world) {
    // Input must be read before the UI in each frame's input point.
    world.service<Input>();
}

std::vector<EventSystem::Hit> EventSystem::raycastAll(glm::vec2 p) const {
    Walker w{p, {}, 0, 0};
    for (GameObject* r : world().roots()) w.walk(*r, nullptr);
    return w.sorted();
}

std::vector<EventSystem::Hit> EventSystem::raycast(const Canvas& canvas, glm::vec2 p) const {
    Walker w{p, {}, 0, 0};
    if (canvas.isActiveAndEnabled()) {
        // Start as the canvas's tree would be reached from its root, so sorting matches.
        Group g;
        g.mode = canvas.renderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
        g.order = canvas.sortingOrder();
        // A root gets null and makes its own group in the walk. A nested canvas without
        // overrideSorting would make none and find nothing of its own, so it is handed one.
        w.walk(canvas.gameObject(), canvas.isRootCanvas() ? nullptr : &g);
    }
    return w.sorted();
}

GameObject* EventSystem::raycastTop(glm::vec2 p) const {
    const auto hits = raycastAll(p);
    return hits.empty() ? nullptr : hits.front().object.get();
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    if (m_selecting) return;  // a select handler selecting again would recurse
    if (m_selected.get() == object) return;
    m_selecting = true;
    // The old object is still the selected one while it hears of the deselection; the new one is
    // stored before its select handler runs.
    execute<DeselectHandler>(m_selected.get(), [this](DeselectHandler& h) { h.onDeselect(m_pointer); });
    m_selected = object;
    execute<SelectHandler>(object, [this](SelectHandler& h) { h.onSelect(m_pointer); });
    m_selecting = false;
}

void EventSystem::onInput() {
    // The loop runs over a local list, so handlers cannot disturb the iteration.
    const std::vector<InputEvent> events = world().service<Input>().frameEvents();
    for (const InputEvent& e : events) process(e);
    // Runs once a frame after all events, even when there were none.
    execute<UpdateSelectedHandler>(m_selected.get(), [this](UpdateSelectedHandler& h) { h.onUpdateSelected(m_pointer); });
}

void EventSystem::process(const InputEvent& e) {
    using T = InputEvent::Type;
    if (e.type == T::KeyDown || e.type == T::KeyUp) return;
    PointerEventData& d = m_pointer;
    // Measured from the previous pointer event of whatever kind; key events have already returned
    // and leave the position alone.
    d.delta = e.position - m_lastPosition;
    m_lastPosition = e.position;
    d.position = e.position;
    GameObject* over = raycastTop(e.position);
    d.pointerCurrentRaycast = over;
    switch (e.type) {
        case T::PointerDown:
            // Only button 0 presses, and a second press is ignored until the first is released.
            if (e.button == 0 && !m_pressed) press(over);
            break;
        case T::PointerUp:
            if (e.button == 0 && m_pressed) release(over);
            break;
        case T::PointerMove:
            // Hover is brought up to date before the drag handlers run.
            enterExit(over);
            if (m_pressed) drag();
            break;
        case T::Scroll:
            enterExit(over);
            d.scrollDelta = e.scrollDelta;
            executeHierarchy<ScrollHandler>(over, [&d](ScrollHandler& h) { h.onScroll(d); });
            // Cleared so that later events do not carry an old scroll amount.
            d.scrollDelta = glm::vec2(0.0f);
            break;
        default: break;
    }
}

void EventSystem::press(GameObject* over) {
    PointerEventData& d = m_pointer;
    d.button = 0;
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    // Set afresh on each press, before the handlers below are called. When it is off, drag()
    // begins at the first movement.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    m_pressed = true;

    // A press elsewhere than the selected control drops the selection.
    if (getEventHandler<SelectHandler>(over) != m_selected.get()) setSelectedGameObject(nullptr);
    // A press can come without a move before it, so the hover state is caught up here, ahead of
    // the down handlers.
    if (d.pointerEnter.get() != over) enterExit(over);

    GameObject* pressed = executeHierarchy<PointerDownHandler>(over, [&d](PointerDownHandler& h) { h.onPointerDown(d); });
    GameObject* click = getEventHandler<PointerClickHandler>(over);
    // An object that handles clicks but not presses still counts as the pressed one, for the click
    // count and for the up event.
    if (!pressed) pressed = click;

    const double now = world().time().unscaledTime;
    // Counts quick repeated presses on one object, in unscaled time. Presses at 10.0, 10.2 and
    // 10.6 seconds count 1, 2 and 1, since the last gap is 0.4. m_lastPress is kept apart because
    // release clears pointerPress.
    if (pressed && pressed == m_lastPress.get() && now - d.clickTime < 0.3)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = pressed;
    m_lastPress = pressed;
    d.rawPointerPress = over;
    d.pointerClick = click;
    // The receiver of the drag is settled here and stays the same wherever the pointer goes.
    d.pointerDrag = getEventHandler<DragHandler>(over);
    execute<InitializePotentialDragHandler>(d.pointerDrag.get(),
                                            [&d](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::release(GameObject* over) {
    PointerEventData& d = m_pointer;
    // The order is up, click, drop, end of drag. Each field is cleared only after the handlers
    // that are passed it have run.
    execute<PointerUpHandler>(d.pointerPress.get(), [&d](PointerUpHandler& h) { h.onPointerUp(d); });
    GameObject* click = getEventHandler<PointerClickHandler>(over);
    // The click handler found under the pointer now must be the one found at the press, so letting
    // go over another control clicks neither.
    if (d.eligibleForClick && click && d.pointerClick.get() == click)
        execute<PointerClickHandler>(click, [&d](PointerClickHandler& h) { h.onPointerClick(d); });
    // Taken before the drop handlers run, so the end of the drag is reported whatever they do to
    // the event data.
    const bool wasDragging = d.pointerDrag.get() && d.dragging;
    if (wasDragging) executeHierarchy<DropHandler>(over, [&d](DropHandler& h) { h.onDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerClick = nullptr;
    if (wasDragging) execute<EndDragHandler>(d.pointerDrag.get(), [&d](EndDragHandler& h) { h.onEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    m_pressed = false;
    if (over != d.pointerEnter.get()) {
        // Leaving everything first makes shared ancestors hear an exit and a new enter, unlike on
        // a plain move.
        enterExit(nullptr);
        enterExit(over);
    }
}

void EventSystem::drag() {
    PointerEventData& d = m_pointer;
    GameObject* dragged = d.pointerDrag.get();
    if (!dragged || d.delta == glm::vec2(0.0f)) return;
    if (!d.dragging) {
        const glm::vec2 moved = d.position - d.pressPosition;
        // The distance is taken from the press point, so small moves add up, and it is compared
        // squared. With a threshold of 10, a move of (6, 8) gives 100 and begins the drag.
        if (!d.useDragThreshold || glm::dot(moved, moved) >= m_dragThreshold * m_dragThreshold) {
            execute<BeginDragHandler>(dragged, [&d](BeginDragHandler& h) { h.onBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Once a drag has begun the press is over for a different receiver: no click after it.
    if (d.pointerPress.get() != dragged) {
        execute<PointerUpHandler>(d.pointerPress.get(), [&d](PointerUpHandler& h) { h.onPointerUp(d); });
        // Not reached when the pressed object is also the drag receiver, so such an object can
        // still get its click.
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    execute<DragHandler>(dragged, [&d](DragHandler& h) { h.onDrag(d); });
}

void EventSystem::enterExit(GameObject* target) {
    PointerEventData& d = m_pointer;
    // With no new target, or no entered object to compare with, there is no shared ancestor to
    // spare, so all that is hovered is left.
    if (!target || !d.pointerEnter.get()) {
        // Innermost first: up from the entered object, then anything else still hovered.
        std::vector<Ref<GameObject>> order;
        for (Transform* t = d.pointerEnter.get() ? &d.pointerEnter->transform() : nullptr; t; t = t->parent())
            if (std::find(m_hovered.begin(), m_hovered.end(), Ref<GameObject>(&t->gameObject())) != m_hovered.end())
                order.push_back(&t->gameObject());
        for (const Ref<GameObject>& h : m_hovered)
            if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
        // Emptied before the handlers run; they are called from the local list.
        m_hovered.clear();
        for (const Ref<GameObject>& h : order)
            execute<PointerExitHandler>(h.get(), [&d](PointerExitHandler& x) { x.onPointerExit(d); });
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == target) return;
    // Ancestors shared by the old and the new object hear nothing. Moving between two buttons of
    // one panel exits the first button and enters the second, while the panel stays hovered.
    GameObject* common = commonRoot(d.pointerEnter.get(), target);
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            if (common && &common->transform() == t) break;
            GameObject* o = &t->gameObject();
            execute<PointerExitHandler>(o, [&d](PointerExitHandler& x) { x.onPointerExit(d); });
            m_hovered.erase(std::remove(m_hovered.begin(), m_hovered.end(), Ref<GameObject>(o)), m_hovered.end());
        }
    }
    // Stored between the two loops: exit handlers still see the old object, enter handlers the new
    // one.
    d.pointerEnter = target;
    // When the target is an ancestor of the old object it is itself the common one, so the loop
    // ends at once and nothing is entered twice.
    for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->parent()) {
        execute<PointerEnterHandler>(&t->gameObject(), [&d](PointerEnterHandler& x) { x.onPointerEnter(d); });
        m_hovered.push_back(&t->gameObject());
    }
}

EventSystem& EventSystem::current() {
    World* w = World::current();
    GYRO_ASSERT(w != nullptr, "EventSystem::current() needs a current world");
    return w->service<EventSystem>();
}

}  // namespace platform
