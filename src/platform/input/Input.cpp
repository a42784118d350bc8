/*
 * Builds the input state of one frame out of the events its sources report. onInput() resets what
 * lasts a single frame, gathers the events of all sources into one list and takes them in order:
 * accept() drops the malformed and unpaired ones, apply() changes the state, and m_frame keeps
 * those that counted. accept() judges an event by the state the events before it left, so each has
 * to be applied before the next is checked.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

// A null source is dropped here, which lets onInput() poll the list without checking.
void Input::addSource(std::unique_ptr<InputSource> source) {
    if (source) m_sources.push_back(std::move(source));
}

void Input::onInput() {
    // Only the one-frame flags are cleared. What is held, the pad axes and the pointer position
    // carry over until an event changes them.
    for (State& s : m_buttons) s.down = s.up = false;
    for (State& s : m_keys) s.down = s.up = false;
    for (State& s : m_pad) s.down = s.up = false;
    m_focusLost = false;
    // A lifted suspension takes effect here, before any of the new events is applied.
    m_suspended = m_suspendWanted;
    // Taken before the events move the pointer, so mouseDelta() spans the whole frame: from x 10
    // through 14 to 20 gives 10.
    m_previousPosition = m_position;
    m_scroll = glm::vec2(0.0f);
    m_frame.clear();

    m_polled.clear();
    m_scripted.poll(m_polled);
    for (auto& s : m_sources) s->poll(m_polled);
    // A key that goes down and up in one poll ends with down and up both set and held clear.
    for (const InputEvent& e : m_polled) {
        if (!accept(e)) continue;
        apply(e);
        m_frame.push_back(e);
    }
}

void Input::setActionsSuspended(bool suspended) {
    m_suspendWanted = suspended;
    if (suspended) m_suspended = true;
}

// The range checks come first because the held lookup below, and apply() after it, index the state
// arrays with these values unchecked.
bool Input::accept(const InputEvent& e) {
    using T = InputEvent::Type;
    const bool pointer = e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp || e.type == T::Scroll;
    // A NaN would stay in m_position and spoil mouseDelta() in the next frame too.
    if (pointer && !(std::isfinite(e.position.x) && std::isfinite(e.position.y))) {
        log::warn("Input: pointer event without a finite position ignored");
        return false;
    }
    if ((e.type == T::PointerDown || e.type == T::PointerUp) && (e.button < 0 || e.button >= kButtons)) {
        log::warnf("Input: pointer button {} unknown; event ignored", e.button);
        return false;
    }
    // Scroll amounts are summed over the frame, so a single NaN would swallow the others.
    if (e.type == T::Scroll && !(std::isfinite(e.scrollDelta.x) && std::isfinite(e.scrollDelta.y))) {
        log::warn("Input: scroll without a finite amount ignored");
        return false;
    }
    if ((e.type == T::KeyDown || e.type == T::KeyUp) && (static_cast<int>(e.key) < 0 || static_cast<int>(e.key) >= kKeys)) {
        log::warn("Input: unknown key ignored");
        return false;
    }
    if ((e.type == T::PadButtonDown || e.type == T::PadButtonUp) &&
        (static_cast<int>(e.padButton) < 0 || static_cast<int>(e.padButton) >= kPadButtonCount)) {
        log::warn("Input: unknown pad button ignored");
        return false;
    }
    // A finite value beyond -1 to 1 passes, as apply() clamps it; clamping would not stop a NaN.
    if (e.type == T::PadAxisMotion &&
        (static_cast<int>(e.padAxis) < 0 || static_cast<int>(e.padAxis) >= kPadAxisCount || !std::isfinite(e.axisValue))) {
        log::warn("Input: pad axis motion without a known axis or a finite value ignored");
        return false;
    }
    const bool key = e.type == T::KeyDown || e.type == T::KeyUp;
    const bool pad = e.type == T::PadButtonDown || e.type == T::PadButtonUp;
    // Stays false for moves, scrolls, axes and focus events, which the two pairing checks below do
    // not look at.
    bool held = false;
    if (key)
        held = m_keys[static_cast<std::size_t>(e.key)].held;
    else if (pad)
        held = m_pad[static_cast<std::size_t>(e.padButton)].held;
    else if (e.type == T::PointerDown || e.type == T::PointerUp)
        held = m_buttons[static_cast<std::size_t>(e.button)].held;
    const char* what = key ? "key" : pad ? "pad button" : "pointer";
    // A second press without a release (or the reverse) would leave handlers unpaired.
    if ((e.type == T::PointerDown || e.type == T::KeyDown || e.type == T::PadButtonDown) && held) {
        log::warnf("Input: {} pressed again while held; ignored", what);
        return false;
    }
    // This also catches the release of a pad button that PadDisconnected has already let go.
    if ((e.type == T::PointerUp || e.type == T::KeyUp || e.type == T::PadButtonUp) && !held) {
        log::warnf("Input: {} released while not held; ignored", what);
        return false;
    }
    return true;
}

// Expects an event accept() let through: the indices are used as they come.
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
            // m_pointerPresent needs no setting here: a release is accepted only after a press,
            // which set it.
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
            // Several scrolls in one frame add up: 1 and then 2 read as 3.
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
        case T::PadButtonDown: {
            State& s = m_pad[static_cast<std::size_t>(e.padButton)];
            s.down = s.held = true;
            break;
        }
        case T::PadButtonUp: {
            State& s = m_pad[static_cast<std::size_t>(e.padButton)];
            s.held = false;
            s.up = true;
            break;
        }
        // An axis keeps its last value until the next motion event or a disconnect, so a stick
        // held still goes on reading the same.
        case T::PadAxisMotion: m_axes[static_cast<std::size_t>(e.padAxis)] = std::clamp(e.axisValue, -1.0f, 1.0f); break;
        case T::PadDisconnected:
            for (State& s : m_pad) {
                // Only buttons that were held report a release; the test has to come before held
                // is cleared.
                if (s.held) s.up = true;
                s.held = false;
            }
            m_axes.fill(0.0f);
            break;
        case T::FocusLost:
            m_focus = false;
            m_focusLost = true;
            break;
        // m_focusLost is left alone, so a loss and a return within one frame still show as a loss.
        case T::FocusGained: m_focus = true; break;
    }
}

// Looks the world up at each call, so the answer follows a change of the current world.
Input& Input::current() {
    World* w = World::current();
    GYRO_ASSERT(w != nullptr, "Input::current() needs a current world");
    return w->service<Input>();
}

}  // namespace platform
