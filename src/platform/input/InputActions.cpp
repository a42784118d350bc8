/*
 * Answers what an action is doing by walking the binding table and reading the state Input holds
 * for each bound key, button or axis. pressed() and held() stop at the first binding that says
 * yes, while axis() goes through them all, since opposite directions and the stick have to be
 * combined. Nothing is remembered between calls: an answer changes only with Input's state or the
 * table.
 */
#include "platform/input/InputActions.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace platform {

// The table is built at the first call, so it is ready for any InputActions constructor however
// early that runs.
const std::vector<Binding>& InputActions::defaults() {
    using B = Binding;
    // One key may serve several actions: Left both steers and moves the focus back. Which of them
    // happens depends on the action the running code asks for.
    static const std::vector<Binding> table = {
        B::key(Action::Steer, KeyCode::Left, -1.0f),
        B::key(Action::Steer, KeyCode::A, -1.0f),
        B::key(Action::Steer, KeyCode::Right, 1.0f),
        B::key(Action::Steer, KeyCode::D, 1.0f),
        B::pad(Action::Steer, PadButton::DpadLeft, -1.0f),
        B::pad(Action::Steer, PadButton::DpadRight, 1.0f),
        B::padAxis(Action::Steer, PadAxis::LeftX),

        B::key(Action::Back, KeyCode::Escape),
        B::pad(Action::Back, PadButton::B),
        B::key(Action::Pause, KeyCode::P),
        B::pad(Action::Pause, PadButton::Start),

        B::key(Action::Confirm, KeyCode::Return),
        B::key(Action::Confirm, KeyCode::Space),
        B::pad(Action::Confirm, PadButton::A),
        B::key(Action::Retry, KeyCode::R),

        B::key(Action::FocusNext, KeyCode::Tab),
        B::key(Action::FocusNext, KeyCode::Down),
        B::key(Action::FocusNext, KeyCode::Right),
        B::pad(Action::FocusNext, PadButton::DpadDown),
        B::pad(Action::FocusNext, PadButton::DpadRight),
        B::key(Action::FocusPrevious, KeyCode::Up),
        B::key(Action::FocusPrevious, KeyCode::Left),
        B::pad(Action::FocusPrevious, PadButton::DpadUp),
        B::pad(Action::FocusPrevious, PadButton::DpadLeft),

        B::key(Action::Fullscreen, KeyCode::F11),
    };
    return table;
}

float InputActions::deadZoned(float value) {
    // std::clamp would hand a NaN on, so it is turned into rest first.
    if (!std::isfinite(value)) return 0.0f;
    const float v = std::clamp(value, -1.0f, 1.0f);
    const float travel = std::abs(v);
    if (travel <= kDeadZone) return 0.0f;
    // Stretches the travel left beyond the dead zone over the full range: 0.625 gives 0.375 / 0.75
    // = 0.5, and 1 stays 1. Without this the value would jump from 0 to 0.25 at the edge. copysign
    // puts the direction back.
    return std::copysign((travel - kDeadZone) / (1.0f - kDeadZone), v);
}

// Pad axes are passed over, having no down flag: pushing the stick makes Steer held but not
// pressed.
bool InputActions::pressed(const Input& in, Action a) const {
    for (const Binding& b : m_bindings) {
        if (b.action != a) continue;
        if (b.source == Binding::Source::Key && in.getKeyDown(static_cast<KeyCode>(b.code))) return true;
        if (b.source == Binding::Source::PadButton && in.getPadButtonDown(static_cast<PadButton>(b.code))) return true;
    }
    return false;
}

bool InputActions::held(const Input& in, Action a) const {
    for (const Binding& b : m_bindings) {
        if (b.action != a) continue;
        if (b.source == Binding::Source::Key && in.getKey(static_cast<KeyCode>(b.code))) return true;
        if (b.source == Binding::Source::PadButton && in.getPadButton(static_cast<PadButton>(b.code))) return true;
        // With the dead zone at 0.25, a stick at 0.2 does not count as held and one at 0.3 does.
        if (b.source == Binding::Source::PadAxis && deadZoned(in.padAxis(static_cast<PadAxis>(b.code))) != 0.0f) return true;
    }
    return false;
}

float InputActions::axis(const Input& in, Action a) const {
    // Digital sources count once per direction, so Left with A is still full speed and Left
    // with Right is none.
    bool negative = false, positive = false;
    float analog = 0.0f;
    for (const Binding& b : m_bindings) {
        if (b.action != a) continue;
        bool on = false;
        switch (b.source) {
            case Binding::Source::Key: on = in.getKey(static_cast<KeyCode>(b.code)); break;
            case Binding::Source::PadButton: on = in.getPadButton(static_cast<PadButton>(b.code)); break;
            // A negative scale would turn the stick's direction round.
            case Binding::Source::PadAxis: analog += deadZoned(in.padAxis(static_cast<PadAxis>(b.code))) * b.scale; break;
        }
        if (on && b.scale < 0.0f) negative = true;
        if (on && b.scale > 0.0f) positive = true;
    }
    const float digital = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    // The stick can work against a key: Left with the stick at +0.5 after the dead zone gives
    // -0.5. Right with the same stick would be 1.5 and is cut to 1.
    return std::clamp(digital + analog, -1.0f, 1.0f);
}

}  // namespace platform
