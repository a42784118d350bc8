// {"cmd":"window","event":"focus-lost"} and "focus-gained": what a window manager does when
// the player switches to another window (or minimises this one) and back. The event reaches
// the game at the next frame's input point, as the window's own would.

#include <string>

#include "app/Driver.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace gyro::app {
namespace {

const CommandRegistrar windowCmd{"window", [](Driver& d, const Json& req) -> Json {
    if (!req.contains("event") || !req["event"].is_string()) throw CommandError("window needs an \"event\" string");
    const std::string event = req["event"].get<std::string>();
    platform::Input& in = d.world().service<platform::Input>();
    if (event == "focus-lost")
        in.scripted().queue(platform::InputEvent::focusLost());
    else if (event == "focus-gained")
        in.scripted().queue(platform::InputEvent::focusGained());
    else
        throw CommandError("unknown window event: " + event + " (known: \"focus-lost\", \"focus-gained\")");
    return Json{{"event", event}};
}};

}  // namespace
}  // namespace gyro::app
