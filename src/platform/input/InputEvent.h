#pragma once
// One raw input happening, as a device or a script reports it. Positions are screen pixels
// (origin lower-left, y up).

#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Every key the game reads or a player may bind (KeyNames gives their names). Escape is also the
// phone's back key. New keys go at the end: the values index the key state.
// clang-format off
enum class KeyCode {
    Escape, Space, Return, Backspace, Left, Right, Up, Down, A, D, P, R, Tab, F11,
    B, C, E, F, G, H, I, J, K, L, M, N, O, Q, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Insert, Delete, Home, End, PageUp, PageDown,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Apostrophe, Comma, Period, Slash, Backslash, Grave,
};
// clang-format on
inline constexpr int kKeyCount = static_cast<int>(KeyCode::Grave) + 1;

// A game controller's buttons and axes, in the layout SDL's game controller interface reports.
enum class PadButton { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::DpadRight) + 1;
enum class PadAxis { LeftX, LeftY };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::LeftY) + 1;

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Scroll,
        KeyDown,
        KeyUp,
        PadButtonDown,
        PadButtonUp,
        PadAxisMotion,
        PadDisconnected,  // the last pad went away: its buttons are released, its axes at rest
        FocusLost,
        FocusGained,  // the window's keyboard focus (minimising loses it)
    };
    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};  // pointer events
    int button = 0;            // pointer down/up: 0 primary (finger, left), 1 secondary, 2 middle
    glm::vec2 scrollDelta{0.0f};
    KeyCode key = KeyCode::Escape;
    PadButton padButton = PadButton::A;
    PadAxis padAxis = PadAxis::LeftX;
    float axisValue = 0.0f;  // -1 (left, up) to 1 (right, down)

    static InputEvent pointerDown(glm::vec2 p, int button = 0) { return {Type::PointerDown, p, button, {}, {}}; }
    static InputEvent pointerMove(glm::vec2 p) { return {Type::PointerMove, p, 0, {}, {}}; }
    static InputEvent pointerUp(glm::vec2 p, int button = 0) { return {Type::PointerUp, p, button, {}, {}}; }
    static InputEvent scroll(glm::vec2 p, glm::vec2 delta) { return {Type::Scroll, p, 0, delta, {}}; }
    static InputEvent keyDown(KeyCode k) { return {Type::KeyDown, {}, 0, {}, k}; }
    static InputEvent keyUp(KeyCode k) { return {Type::KeyUp, {}, 0, {}, k}; }
    static InputEvent padDown(PadButton b) {
        InputEvent e{Type::PadButtonDown};
        e.padButton = b;
        return e;
    }
    static InputEvent padUp(PadButton b) {
        InputEvent e{Type::PadButtonUp};
        e.padButton = b;
        return e;
    }
    static InputEvent padAxisMotion(PadAxis a, float value) {
        InputEvent e{Type::PadAxisMotion};
        e.padAxis = a;
        e.axisValue = value;
        return e;
    }
    static InputEvent padDisconnected() { return InputEvent{Type::PadDisconnected}; }
    static InputEvent focusLost() { return InputEvent{Type::FocusLost}; }
    static InputEvent focusGained() { return InputEvent{Type::FocusGained}; }
};

// Where input comes from: a device (the window's event queue) or a script. Polled once per
// frame, at the input point of the frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that happened since the last poll, oldest first.
    virtual void poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace platform
