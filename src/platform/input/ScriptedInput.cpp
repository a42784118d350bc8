/*
 * Holds queued events with a countdown of polls and hands each out once it reaches zero. The
 * held-state queries share replay(), which reads the same list in delivery order and leaves it
 * unchanged.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace platform {

// A negative delay counts as 0; left negative, it would never equal zero in poll() and the event
// would stay queued.
void ScriptedInput::queue(const InputEvent& event, int framesLater) { m_pending.push_back({event, std::max(framesLater, 0)}); }

void ScriptedInput::poll(std::vector<InputEvent>& out) {
    std::vector<Pending> later;
    for (Pending& p : m_pending) {
        // An event queued with 2 is kept by two polls (2 to 1, 1 to 0) and delivered by the third.
        if (p.framesLeft == 0)
            out.push_back(p.event);
        else
            later.push_back({p.event, p.framesLeft - 1});
    }
    m_pending = std::move(later);
}

template <class Match>
bool ScriptedInput::replay(bool held, Match match) const {
    std::vector<const Pending*> order;
    for (const Pending& p : m_pending) order.push_back(&p);
    // Stable, so events due at the same poll keep their queue order, as in poll(); otherwise a
    // press and its release could swap.
    std::stable_sort(order.begin(), order.end(),
                     [](const Pending* a, const Pending* b) { return a->framesLeft < b->framesLeft; });
    for (const Pending* p : order) {
        const int m = match(p->event);
        if (m > 0) held = true;
        if (m < 0) held = false;
    }
    return held;
}

bool ScriptedInput::heldAfterQueue(bool held, int button) const {
    using T = InputEvent::Type;
    return replay(held, [button](const InputEvent& e) {
        if (e.button != button) return 0;
        return e.type == T::PointerDown ? 1 : e.type == T::PointerUp ? -1 : 0;
    });
}

bool ScriptedInput::keyHeldAfterQueue(bool held, KeyCode key) const {
    using T = InputEvent::Type;
    return replay(held, [key](const InputEvent& e) {
        if (e.key != key) return 0;
        return e.type == T::KeyDown ? 1 : e.type == T::KeyUp ? -1 : 0;
    });
}

bool ScriptedInput::padHeldAfterQueue(bool held, PadButton button) const {
    using T = InputEvent::Type;
    return replay(held, [button](const InputEvent& e) {
        // Tested before the button, since losing the pad releases whichever button is asked about.
        if (e.type == T::PadDisconnected) return -1;
        if (e.padButton != button) return 0;
        return e.type == T::PadButtonDown ? 1 : e.type == T::PadButtonUp ? -1 : 0;
    });
}

}  // namespace platform
