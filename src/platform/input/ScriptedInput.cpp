#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace platform {

void ScriptedInput::queue(const InputEvent& event, int framesLater) {
    m_pending.push_back({event, std::max(framesLater, 0)});
}

void ScriptedInput::poll(std::vector<InputEvent>& out) {
    std::vector<Pending> later;
    for (Pending& p : m_pending) {
        if (p.framesLeft == 0)
            out.push_back(p.event);
        else
            later.push_back({p.event, p.framesLeft - 1});
    }
    m_pending = std::move(later);
}

bool ScriptedInput::heldAfterQueue(bool held, int button) const {
    std::vector<const Pending*> order;
    for (const Pending& p : m_pending) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Pending* a, const Pending* b) { return a->framesLeft < b->framesLeft; });
    for (const Pending* p : order) {
        if (p->event.button != button) continue;
        if (p->event.type == InputEvent::Type::PointerDown) held = true;
        if (p->event.type == InputEvent::Type::PointerUp) held = false;
    }
    return held;
}

bool ScriptedInput::keyHeldAfterQueue(bool held, KeyCode key) const {
    std::vector<const Pending*> order;
    for (const Pending& p : m_pending) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Pending* a, const Pending* b) { return a->framesLeft < b->framesLeft; });
    for (const Pending* p : order) {
        if (p->event.key != key) continue;
        if (p->event.type == InputEvent::Type::KeyDown) held = true;
        if (p->event.type == InputEvent::Type::KeyUp) held = false;
    }
    return held;
}

}  // namespace platform
