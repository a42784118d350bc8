/*
 * Translates SDL events into the platform's input events and holds them until the input service
 * polls. onEvent is called by the event dispatcher and appends to a shared queue; SdlInputSource
 * hands that queue over and empties it. Mouse and finger positions both pass through toScreen, so
 * they reach the game in the same pixel coordinates.
 */
#include "app/SdlInput.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Graphics.h"
#include "platform/core/World.h"
#include "platform/input/GamePads.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/render/Window.h"

namespace gyro::app {
namespace {

// State shared by the event handler and the input source. The window pointer does not own its
// target, so the window must outlive event handling.
struct Pending {
    std::vector<platform::InputEvent> events;
    platform::Window* window = nullptr;
    platform::GamePads pads;
};

// Static because an EventHandler is a plain function pointer and can carry no state of its own.
Pending& pending() {
    static Pending p;
    return p;
}

class SdlInputSource final : public platform::InputSource {
public:
    // Appends after what other sources have put in `out`, keeping arrival order, then clears the
    // queue so that no event is delivered twice.
    void poll(std::vector<platform::InputEvent>& out) override {
        auto& p = pending().events;
        out.insert(out.end(), p.begin(), p.end());
        p.clear();
    }
};

// Window points (origin top-left) to drawable pixels (origin bottom-left).
glm::vec2 toScreen(float x, float y) {
    // In a window of 800x600 points with 1600x1200 pixels both scales are 2, so the point (100,
    // 50) becomes (200, 1200 - 100) = (200, 1100). Without a window the point is returned unscaled
    // and unflipped, and a zero window dimension gives scale 1 instead of a division by zero.
    platform::Window* w = pending().window;
    if (!w) return {x, y};
    const glm::ivec2 px = w->drawableSize();
    const glm::ivec2 pt = w->windowSize();
    const float sx = pt.x > 0 ? static_cast<float>(px.x) / static_cast<float>(pt.x) : 1.0f;
    const float sy = pt.y > 0 ? static_cast<float>(px.y) / static_cast<float>(pt.y) : 1.0f;
    return {x * sx, static_cast<float>(px.y) - y * sy};
}

// Writes `key` only when it returns true; a caller must not read it after false.
bool keyOf(SDL_Keycode sym, platform::KeyCode& key) {
    using platform::KeyCode;
    // Letters and digits are their lower-case characters, and so are their names.
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
        // SDL key codes for these keys equal their ASCII values, so the cast loses nothing. The
        // view needs its explicit length of 1 because a lone char has no terminator.
        const char c = static_cast<char>(sym);
        const auto k = platform::KeyNames::fromName(std::string_view(&c, 1));
        if (k) key = *k;
        return k.has_value();
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        // SDL numbers F1 to F12 consecutively, so the offset gives the name: SDLK_F5 is 4 past
        // SDLK_F1 and becomes "f5".
        const auto k = platform::KeyNames::fromName("f" + std::to_string(sym - SDLK_F1 + 1));
        if (k) key = *k;
        return k.has_value();
    }
    switch (sym) {
        case SDLK_ESCAPE:
        // The Android back button acts as Escape, so code that handles one handles both.
        case SDLK_AC_BACK: key = KeyCode::Escape; return true;
        case SDLK_SPACE: key = KeyCode::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = KeyCode::Return; return true;
        case SDLK_BACKSPACE: key = KeyCode::Backspace; return true;
        case SDLK_LEFT: key = KeyCode::Left; return true;
        case SDLK_RIGHT: key = KeyCode::Right; return true;
        case SDLK_UP: key = KeyCode::Up; return true;
        case SDLK_DOWN: key = KeyCode::Down; return true;
        case SDLK_TAB: key = KeyCode::Tab; return true;
        case SDLK_LSHIFT: key = KeyCode::LeftShift; return true;
        case SDLK_RSHIFT: key = KeyCode::RightShift; return true;
        case SDLK_LCTRL: key = KeyCode::LeftCtrl; return true;
        case SDLK_RCTRL: key = KeyCode::RightCtrl; return true;
        case SDLK_LALT: key = KeyCode::LeftAlt; return true;
        case SDLK_RALT: key = KeyCode::RightAlt; return true;
        case SDLK_INSERT: key = KeyCode::Insert; return true;
        case SDLK_DELETE: key = KeyCode::Delete; return true;
        case SDLK_HOME: key = KeyCode::Home; return true;
        case SDLK_END: key = KeyCode::End; return true;
        case SDLK_PAGEUP: key = KeyCode::PageUp; return true;
        case SDLK_PAGEDOWN: key = KeyCode::PageDown; return true;
        case SDLK_MINUS: key = KeyCode::Minus; return true;
        case SDLK_EQUALS: key = KeyCode::Equals; return true;
        case SDLK_LEFTBRACKET: key = KeyCode::LeftBracket; return true;
        case SDLK_RIGHTBRACKET: key = KeyCode::RightBracket; return true;
        case SDLK_SEMICOLON: key = KeyCode::Semicolon; return true;
        case SDLK_QUOTE: key = KeyCode::Apostrophe; return true;
        case SDLK_COMMA: key = KeyCode::Comma; return true;
        case SDLK_PERIOD: key = KeyCode::Period; return true;
        case SDLK_SLASH: key = KeyCode::Slash; return true;
        case SDLK_BACKSLASH: key = KeyCode::Backslash; return true;
        case SDLK_BACKQUOTE: key = KeyCode::Grave; return true;
        default: return false;
    }
}

// Left is 0 and right is 1; the middle button and any extra side buttons all become 2.
int buttonOf(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; }

void onEvent(const SDL_Event& e, platform::World&) {
    auto& out = pending().events;
    // The game pads see each event first. One they claim goes no further, and they may add input
    // events to the same queue.
    if (pending().pads.handle(e, out)) return;
    using platform::InputEvent;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
            out.push_back(InputEvent::pointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                                  buttonOf(e.button.button)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::pointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                                buttonOf(e.button.button)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::pointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The position is the cursor's at the time of handling, asked from SDL in window
            // points. Only this position is converted; the wheel amounts pass through in SDL's own
            // units.
            SDL_GetMouseState(&mx, &my);
            out.push_back(InputEvent::scroll(toScreen(static_cast<float>(mx), static_cast<float>(my)),
                                             {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            platform::Window* w = pending().window;
            // SDL gives finger positions as fractions of the window, so they are first scaled to
            // points: (0.5, 0.25) in 800x600 is (400, 150), which toScreen then treats like a
            // mouse position. With no window the size of 1 leaves the fractions unchanged.
            const glm::ivec2 pt = w ? w->windowSize() : glm::ivec2(1);
            const glm::vec2 p = toScreen(e.tfinger.x * static_cast<float>(pt.x), e.tfinger.y * static_cast<float>(pt.y));
            if (e.type == SDL_FINGERDOWN)
                out.push_back(InputEvent::pointerDown(p));
            else if (e.type == SDL_FINGERUP)
                out.push_back(InputEvent::pointerUp(p));
            else
                out.push_back(InputEvent::pointerMove(p));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            platform::KeyCode key;
            // Auto-repeat is dropped so that holding a key gives a single keyDown. Keys without a
            // mapping stop here too, before the unset `key` could be used.
            if (e.key.repeat || !keyOf(e.key.keysym.sym, key)) break;
            out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(key) : InputEvent::keyUp(key));
            break;
        }
        case SDL_WINDOWEVENT:
            // Minimising takes the focus as well; both pause a run, and coming back does not resume.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                out.push_back(InputEvent::focusLost());
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                out.push_back(InputEvent::focusGained());
            break;
        default: break;
    }
}

}  // namespace

// Meant to be called once per process: a second call would register onEvent again, and each event
// it handles would then be queued twice.
void installSdlInput(platform::World& world, platform::Window& window) {
    pending().window = &window;
    platform::GamePads::initSubsystem();
    world.service<platform::Input>().addSource(std::make_unique<SdlInputSource>());
    registerEventHandler(&onEvent);
}

}  // namespace gyro::app
