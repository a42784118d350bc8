#pragma once
// SDL's game controllers as input events. Every connected pad feeds the one pad state of
// Input; pads come and go at any time (SDL reports the pads present at start-up as added too).
// When the last one goes, what it held is let go, so a stick pushed as it was unplugged does
// not steer on.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class GamePads {
public:
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Opens SDL's game controller subsystem; false (with a log line) when there is none.
    static bool initSubsystem();

    // Appends what a controller event means; other events are not its business (false).
    bool handle(const SDL_Event& e, std::vector<InputEvent>& out);
    std::size_t connected() const { return m_pads.size(); }

private:
    void added(int deviceIndex);
    void removed(std::int32_t joystickId, std::vector<InputEvent>& out);

    // By SDL joystick instance id.
    std::map<std::int32_t, _SDL_GameController*> m_pads;
};

}  // namespace platform
