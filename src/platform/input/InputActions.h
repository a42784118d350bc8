#pragma once
// Named actions over physical input. Game and screen code ask for `steer`, `back`, `pause`...,
// never for a key: one binding table says which keys, pad buttons and pad axes make each action,
// so Escape, the pad's B and the phone's back key all arrive as `back`. The table starts as
// defaults(); the player's bindings (KeyBindings::table()) replace it.
//
// A press is counted once, in the frame after it happened: `pressed` is true in exactly one
// frame per press, also when the key went down and up again between two frames.

#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

class Input;

enum class Action { Steer, Pause, Back, Confirm, Retry, FocusNext, FocusPrevious, Fullscreen };

struct Binding {
    enum class Source { Key, PadButton, PadAxis };
    Action action;
    Source source;
    int code;  // a KeyCode, PadButton or PadAxis
    // For an axis action: a held key or button pushes the axis fully toward the sign of `scale`;
    // a pad axis adds its value (past the dead zone) times `scale`. Other actions ignore it.
    float scale = 1.0f;

    static Binding key(Action a, KeyCode k, float scale = 1.0f) { return {a, Source::Key, static_cast<int>(k), scale}; }
    static Binding pad(Action a, PadButton b, float scale = 1.0f) { return {a, Source::PadButton, static_cast<int>(b), scale}; }
    static Binding padAxis(Action a, PadAxis x, float scale = 1.0f) { return {a, Source::PadAxis, static_cast<int>(x), scale}; }
};

class InputActions {
public:
    // Stick travel that counts as rest; beyond it the value is rescaled to start from 0.
    static constexpr float kDeadZone = 0.25f;

    InputActions() : m_bindings(defaults()) {}

    static const std::vector<Binding>& defaults();
    const std::vector<Binding>& bindings() const { return m_bindings; }
    void setBindings(std::vector<Binding> bindings) { m_bindings = std::move(bindings); }

    // Some source of the action went down this frame.
    bool pressed(const Input& in, Action a) const;
    // Some source of the action is held (a pad axis counts past the dead zone).
    bool held(const Input& in, Action a) const;
    // -1 to 1. Opposite keys held together cancel; a stick adds its own travel.
    float axis(const Input& in, Action a) const;

    static float deadZoned(float value);

private:
    std::vector<Binding> m_bindings;
};

}  // namespace platform
