#pragma once
// One raw input happening, as a device or a script reports it. Positions are screen pixels
// (origin lower-left, y up).

#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class KeyCode { Escape, Space, Return, Backspace };

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp };
    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};  // pointer events
    int button = 0;            // pointer down/up: 0 primary (finger, left), 1 secondary, 2 middle
    glm::vec2 scrollDelta{0.0f};
    KeyCode key = KeyCode::Escape;

    static InputEvent pointerDown(glm::vec2 p, int button = 0) { return {Type::PointerDown, p, button, {}, {}}; }
    static InputEvent pointerMove(glm::vec2 p) { return {Type::PointerMove, p, 0, {}, {}}; }
    static InputEvent pointerUp(glm::vec2 p, int button = 0) { return {Type::PointerUp, p, button, {}, {}}; }
    static InputEvent scroll(glm::vec2 p, glm::vec2 delta) { return {Type::Scroll, p, 0, delta, {}}; }
    static InputEvent keyDown(KeyCode k) { return {Type::KeyDown, {}, 0, {}, k}; }
    static InputEvent keyUp(KeyCode k) { return {Type::KeyUp, {}, 0, {}, k}; }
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
