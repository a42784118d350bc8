#include "platform/input/Input.h"

#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

void Input::addSource(std::unique_ptr<InputSource> source) {
    if (source) m_sources.push_back(std::move(source));
}

void Input::onInput() {
    for (State& s : m_buttons) s.down = s.up = false;
    for (State& s : m_keys) s.down = s.up = false;
    m_previousPosition = m_position;
    m_scroll = glm::vec2(0.0f);
    m_frame.clear();

    m_polled.clear();
    m_scripted.poll(m_polled);
    for (auto& s : m_sources) s->poll(m_polled);
    for (const InputEvent& e : m_polled) {
        if (!accept(e)) continue;
        apply(e);
        m_frame.push_back(e);
    }
}

bool Input::accept(const InputEvent& e) {
    using T = InputEvent::Type;
    const bool pointer = e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp ||
                         e.type == T::Scroll;
    if (pointer && !(std::isfinite(e.position.x) && std::isfinite(e.position.y))) {
        log::warn("Input: pointer event without a finite position ignored");
        return false;
    }
    if ((e.type == T::PointerDown || e.type == T::PointerUp) && (e.button < 0 || e.button >= kButtons)) {
        log::warnf("Input: pointer button {} unknown; event ignored", e.button);
        return false;
    }
    if (e.type == T::Scroll && !(std::isfinite(e.scrollDelta.x) && std::isfinite(e.scrollDelta.y))) {
        log::warn("Input: scroll without a finite amount ignored");
        return false;
    }
    if ((e.type == T::KeyDown || e.type == T::KeyUp) &&
        (static_cast<int>(e.key) < 0 || static_cast<int>(e.key) >= kKeys)) {
        log::warn("Input: unknown key ignored");
        return false;
    }
    const bool key = e.type == T::KeyDown || e.type == T::KeyUp;
    const bool held = key ? m_keys[static_cast<std::size_t>(e.key)].held
                          : (e.type == T::PointerDown || e.type == T::PointerUp) &&
                                m_buttons[static_cast<std::size_t>(e.button)].held;
    // A second press without a release (or the reverse) would leave handlers unpaired.
    if ((e.type == T::PointerDown || e.type == T::KeyDown) && held) {
        log::warn(key ? "Input: key pressed again while held; ignored" : "Input: pointer pressed again while held; ignored");
        return false;
    }
    if ((e.type == T::PointerUp || e.type == T::KeyUp) && !held) {
        log::warn(key ? "Input: key released while not held; ignored" : "Input: pointer released while not pressed; ignored");
        return false;
    }
    return true;
}

void Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::PointerDown: {
        m_position = e.position;
        m_pointerPresent = true;
        State& s = m_buttons[static_cast<std::size_t>(e.button)];
        s.down = s.held = true;
        break;
    }
    case T::PointerUp: {
        m_position = e.position;
        State& s = m_buttons[static_cast<std::size_t>(e.button)];
        s.held = false;
        s.up = true;
        break;
    }
    case T::PointerMove:
        m_position = e.position;
        m_pointerPresent = true;
        break;
    case T::Scroll:
        m_position = e.position;
        m_pointerPresent = true;
        m_scroll += e.scrollDelta;
        break;
    case T::KeyDown: {
        State& s = m_keys[static_cast<std::size_t>(e.key)];
        s.down = s.held = true;
        break;
    }
    case T::KeyUp: {
        State& s = m_keys[static_cast<std::size_t>(e.key)];
        s.held = false;
        s.up = true;
        break;
    }
    }
}

Input& Input::current() {
    World* w = World::current();
    GYRO_ASSERT(w != nullptr, "Input::current() needs a current world");
    return w->service<Input>();
}

}  // namespace platform
