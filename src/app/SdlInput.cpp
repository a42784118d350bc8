#include "app/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "app/Graphics.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"

namespace gyro::app {
namespace {

struct Pending {
    std::vector<platform::InputEvent> events;
    platform::Window* window = nullptr;
    // The open game controllers by joystick instance id; every pad feeds the one pad state.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
};

Pending& pending() {
    static Pending p;
    return p;
}

class SdlInputSource final : public platform::InputSource {
public:
    void poll(std::vector<platform::InputEvent>& out) override {
        auto& p = pending().events;
        out.insert(out.end(), p.begin(), p.end());
        p.clear();
    }
};

// Window points (origin top-left) to drawable pixels (origin bottom-left).
glm::vec2 toScreen(float x, float y) {
    platform::Window* w = pending().window;
    if (!w) return {x, y};
    const glm::ivec2 px = w->drawableSize();
    const glm::ivec2 pt = w->windowSize();
    const float sx = pt.x > 0 ? static_cast<float>(px.x) / static_cast<float>(pt.x) : 1.0f;
    const float sy = pt.y > 0 ? static_cast<float>(px.y) / static_cast<float>(pt.y) : 1.0f;
    return {x * sx, static_cast<float>(px.y) - y * sy};
}

bool keyOf(SDL_Keycode sym, platform::KeyCode& key) {
    using platform::KeyCode;
    switch (sym) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: key = KeyCode::Escape; return true;
        case SDLK_SPACE: key = KeyCode::Space; return true;
        case SDLK_RETURN: case SDLK_KP_ENTER: key = KeyCode::Return; return true;
        case SDLK_BACKSPACE: key = KeyCode::Backspace; return true;
        case SDLK_LEFT: key = KeyCode::Left; return true;
        case SDLK_RIGHT: key = KeyCode::Right; return true;
        case SDLK_UP: key = KeyCode::Up; return true;
        case SDLK_DOWN: key = KeyCode::Down; return true;
        case SDLK_a: key = KeyCode::A; return true;
        case SDLK_d: key = KeyCode::D; return true;
        case SDLK_p: key = KeyCode::P; return true;
        case SDLK_r: key = KeyCode::R; return true;
        case SDLK_TAB: key = KeyCode::Tab; return true;
        case SDLK_F11: key = KeyCode::F11; return true;
        default: return false;
    }
}

bool padButtonOf(Uint8 b, platform::PadButton& out) {
    using platform::PadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
        default: return false;
    }
}

// Hot-plugging: SDL reports every pad present at start-up as added, too.
void padAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        platform::log::warnf("A game controller could not be opened ({}); it is not used", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pending().pads.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pending().pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    platform::log::infof("Game controller connected: {}", name ? name : "unnamed");
}

void padRemoved(SDL_JoystickID id) {
    auto& pads = pending().pads;
    auto it = pads.find(id);
    if (it == pads.end()) return;
    SDL_GameControllerClose(it->second);
    pads.erase(it);
    platform::log::info("Game controller disconnected");
    // Whatever the pad held must not stay held (a stick pushed as it was unplugged would steer on).
    if (pads.empty()) pending().events.push_back(platform::InputEvent::padDisconnected());
}

int buttonOf(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; }

void onEvent(const SDL_Event& e, platform::World&) {
    auto& out = pending().events;
    using platform::InputEvent;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
            out.push_back(InputEvent::pointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), buttonOf(e.button.button)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::pointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), buttonOf(e.button.button)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::pointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            out.push_back(InputEvent::scroll(toScreen(static_cast<float>(mx), static_cast<float>(my)),
                                             {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            platform::Window* w = pending().window;
            const glm::ivec2 pt = w ? w->windowSize() : glm::ivec2(1);
            const glm::vec2 p = toScreen(e.tfinger.x * static_cast<float>(pt.x), e.tfinger.y * static_cast<float>(pt.y));
            if (e.type == SDL_FINGERDOWN) out.push_back(InputEvent::pointerDown(p));
            else if (e.type == SDL_FINGERUP) out.push_back(InputEvent::pointerUp(p));
            else out.push_back(InputEvent::pointerMove(p));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            platform::KeyCode key;
            if (e.key.repeat || !keyOf(e.key.keysym.sym, key)) break;
            out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(key) : InputEvent::keyUp(key));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            platform::PadButton b;
            if (!padButtonOf(e.cbutton.button, b)) break;
            out.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::padDown(b) : InputEvent::padUp(b));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) out.push_back(InputEvent::padAxisMotion(platform::PadAxis::LeftX, v));
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) out.push_back(InputEvent::padAxisMotion(platform::PadAxis::LeftY, v));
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

void installSdlInput(platform::World& world, platform::Window& window) {
    pending().window = &window;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        platform::log::warnf("No game controller support ({}); keyboard and mouse only", SDL_GetError());
    world.service<platform::Input>().addSource(std::make_unique<SdlInputSource>());
    registerEventHandler(&onEvent);
}

}  // namespace gyro::app
