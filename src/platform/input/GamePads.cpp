/*
 * Turns SDL's controller events into the game's own InputEvents and keeps the SDL handles of the
 * connected pads. handle() is the way in: device events go on to added() and removed(), which open
 * and close the entries of m_pads, while button and axis events are translated on the spot and
 * appended to the caller's list. The events carry no pad id, so two pads pressing the same button
 * look alike to the reader.
 */
#include "platform/input/GamePads.h"

#include <algorithm>

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

bool buttonOf(Uint8 b, PadButton& out) {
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

}  // namespace

// The handles belong to SDL's controller subsystem, so this has to run while that is still up.
GamePads::~GamePads() {
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
}

bool GamePads::initSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
    log::warnf("No game controller support ({}); keyboard and mouse only", SDL_GetError());
    return false;
}

bool GamePads::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        // The same field means two things: a device index when a pad is added, an instance id when
        // it is removed.
        case SDL_CONTROLLERDEVICEADDED: added(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: removed(e.cdevice.which, out); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            if (buttonOf(e.cbutton.button, b))
                out.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::padDown(b) : InputEvent::padUp(b));
            // Also true for a button without a PadButton, so the caller takes the event as dealt
            // with though nothing was appended.
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's range is lopsided, -32768 to 32767: the lowest value would come out just under
            // -1, hence the max.
            const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                out.push_back(InputEvent::padAxisMotion(PadAxis::LeftX, v));
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                out.push_back(InputEvent::padAxisMotion(PadAxis::LeftY, v));
            return true;
        }
        default: return false;
    }
}

void GamePads::added(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log::warnf("A game controller could not be opened ({}); it is not used", SDL_GetError());
        return;
    }
    // Device indices shift as pads come and go; the instance id stays the same for as long as the
    // pad is connected, and the removal event names it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (m_pads.count(id)) {
        SDL_GameControllerClose(pad);  // opened twice: SDL counts references
        return;
    }
    m_pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    log::infof("Game controller connected: {}", name ? name : "unnamed");
}

void GamePads::removed(std::int32_t id, std::vector<InputEvent>& out) {
    auto it = m_pads.find(id);
    // A pad that failed to open in added() has no entry, and its removal ends here.
    if (it == m_pads.end()) return;
    SDL_GameControllerClose(it->second);
    m_pads.erase(it);
    log::info("Game controller disconnected");
    // Tested after the erase, so with two pads the first removal appends nothing and the second
    // one does.
    if (m_pads.empty()) out.push_back(InputEvent::padDisconnected());
}

}  // namespace platform
