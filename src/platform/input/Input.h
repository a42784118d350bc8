#pragma once
// Pointer, keys, game pad and window focus, frame by frame. At the input point of each frame the sources are polled;
// their events are applied in order and the frame's state is what a game reads until the
// next frame: the pointer position, buttons and keys pressed this frame, held, released this
// frame. A press and a release inside one frame both count for that frame.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Service.h"
#include "platform/input/InputActions.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ScriptedInput.h"

namespace platform {

class Input final : public Service {
public:
    static constexpr int kButtons = 3;
    static constexpr int kKeys = kKeyCount;

    explicit Input(World& world) : Service(world) {}

    void onInput() override;

    // The built-in scripted source (driver commands, tests).
    ScriptedInput& scripted() { return m_scripted; }
    // A further source (the window's event queue); polled after the scripted one.
    void addSource(std::unique_ptr<InputSource> source);

    glm::vec2 mousePosition() const { return m_position; }
    // Pointer movement since the previous frame.
    glm::vec2 mouseDelta() const { return m_position - m_previousPosition; }
    glm::vec2 mouseScrollDelta() const { return m_scroll; }
    // False until the first pointer event ever.
    bool pointerPresent() const { return m_pointerPresent; }

    bool getMouseButtonDown(int button) const { return flag(m_buttons, button).down; }
    bool getMouseButton(int button) const { return flag(m_buttons, button).held; }
    bool getMouseButtonUp(int button) const { return flag(m_buttons, button).up; }
    bool getKeyDown(KeyCode key) const { return flag(m_keys, static_cast<int>(key)).down; }
    bool getKey(KeyCode key) const { return flag(m_keys, static_cast<int>(key)).held; }
    bool getKeyUp(KeyCode key) const { return flag(m_keys, static_cast<int>(key)).up; }
    bool getPadButtonDown(PadButton b) const { return flag(m_pad, static_cast<int>(b)).down; }
    bool getPadButton(PadButton b) const { return flag(m_pad, static_cast<int>(b)).held; }
    // The raw axis, -1 to 1 (no dead zone: the actions apply it).
    float padAxis(PadAxis a) const {
        const int i = static_cast<int>(a);
        return i >= 0 && i < kPadAxisCount ? m_axes[static_cast<std::size_t>(i)] : 0.0f;
    }

    // The window holds the keyboard focus (true until told otherwise, and always headless).
    bool hasFocus() const { return m_focus; }
    // The focus went away during the last frame (also when it came back within the frame).
    bool focusLostThisFrame() const { return m_focusLost; }

    // The game's actions over this frame's state.
    InputActions& actions() { return m_actions; }
    bool actionPressed(Action a) const { return !m_suspended && m_actions.pressed(*this, a); }
    bool actionHeld(Action a) const { return !m_suspended && m_actions.held(*this, a); }
    float axis(Action a) const { return m_suspended ? 0.0f : m_actions.axis(*this, a); }

    // While a key is captured for a binding no action is read, so the captured press acts on
    // nothing else. Suspending takes effect at once; lifting it at the next frame's input, since
    // other components may still read this frame's actions.
    void setActionsSuspended(bool suspended);
    bool actionsSuspended() const { return m_suspended; }

    // This frame's events in order (the event system replays them to the UI).
    const std::vector<InputEvent>& frameEvents() const { return m_frame; }

    // The input of the current world.
    static Input& current();

private:
    struct State {
        bool down = false, held = false, up = false;
    };
    template <std::size_t N>
    static State flag(const std::array<State, N>& states, int i) {
        return i >= 0 && i < static_cast<int>(N) ? states[static_cast<std::size_t>(i)] : State{};
    }
    bool accept(const InputEvent& e);
    void apply(const InputEvent& e);

    ScriptedInput m_scripted;
    std::vector<std::unique_ptr<InputSource>> m_sources;
    std::vector<InputEvent> m_polled;
    std::vector<InputEvent> m_frame;
    std::array<State, kButtons> m_buttons{};
    std::array<State, kKeys> m_keys{};
    std::array<State, kPadButtonCount> m_pad{};
    std::array<float, kPadAxisCount> m_axes{};
    InputActions m_actions;
    bool m_focus = true;
    bool m_focusLost = false;
    bool m_suspended = false;
    bool m_suspendWanted = false;
    glm::vec2 m_position{0.0f};
    glm::vec2 m_previousPosition{0.0f};
    glm::vec2 m_scroll{0.0f};
    bool m_pointerPresent = false;
};

}  // namespace platform
