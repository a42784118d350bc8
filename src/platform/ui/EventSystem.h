#pragma once
// Turns the frame's pointer input into UI events. Each pointer event is raycast against the
// graphics of every active canvas; the topmost raycast target under the pointer is the
// object the pointer is over. Down, up, click, drags, drop and scroll go to the nearest
// object, from that one up through its ancestors, that has a handler for the event; enter
// and exit go to each object between the old and the new one up to their common ancestor.
// A click is a press and a release on the same click receiver, without a drag in between.
// Only the primary button makes UI events; the others are read from Input.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/core/World.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Canvas;
class Graphic;

class EventSystem final : public Service {
public:
    explicit EventSystem(World& world);

    void onInput() override;

    struct Hit {
        Ref<GameObject> object;
        Ref<Graphic> graphic;
    };
    // Everything under the point that takes the pointer, topmost first: overlay canvases above
    // camera canvases, then higher sorting order, then later canvases, then later in the tree.
    std::vector<Hit> raycastAll(glm::vec2 screenPoint) const;
    // The same through one canvas's tree only.
    std::vector<Hit> raycast(const Canvas& canvas, glm::vec2 screenPoint) const;
    // The topmost object under the point; null when none.
    GameObject* raycastTop(glm::vec2 screenPoint) const;
    // Whether the pointer was over a UI object at its last event.
    bool isPointerOverGameObject() const { return m_pointer.pointerEnter.get() != nullptr; }

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void setSelectedGameObject(GameObject* object);

    // Pixels the pointer must move from its press before a drag begins.
    float pixelDragThreshold() const { return m_dragThreshold; }
    void setPixelDragThreshold(float px) { m_dragThreshold = px < 0.0f ? 0.0f : px; }

    const PointerEventData& pointer() const { return m_pointer; }

    // The nearest object from `object` up through its ancestors with an active and enabled
    // handler of kind H; null when none.
    template <class H>
    static GameObject* getEventHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (hasHandler<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }
    template <class H>
    static bool hasHandler(const GameObject& object) {
        for (const auto& c : object.components())
            if (!c->destroyPending() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // Calls every handler of kind H on the object (each guarded: an exception is logged and
    // the others still run). True when there was one.
    template <class H>
    static bool execute(GameObject* object, const std::function<void(H&)>& call) {
        if (!object) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : object->components())
            if (!c->destroyPending() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.push_back(c.get());
        for (const Ref<Component>& r : targets) {
            Component* c = r.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            World::guarded("UI event", c, [&] { call(*dynamic_cast<H*>(c)); });
        }
        return !targets.empty();
    }
    // execute on the nearest handler; returns the object that took it, or null.
    template <class H>
    static GameObject* executeHierarchy(GameObject* object, const std::function<void(H&)>& call) {
        GameObject* receiver = getEventHandler<H>(object);
        if (receiver) execute<H>(receiver, call);
        return receiver;
    }

    static EventSystem& current();

private:
    void process(const InputEvent& e);
    void press(GameObject* over);
    void release(GameObject* over);
    void drag();
    void enterExit(GameObject* target);

    PointerEventData m_pointer;
    std::vector<Ref<GameObject>> m_hovered;
    Ref<GameObject> m_selected;
    glm::vec2 m_lastPosition{0.0f};
    Ref<GameObject> m_lastPress;
    bool m_pressed = false;
    bool m_selecting = false;
    float m_dragThreshold = 10.0f;
};

}  // namespace platform
