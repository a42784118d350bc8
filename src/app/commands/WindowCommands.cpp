// The "window" command and its events:
// {"cmd":"window","event":"resize","width":W,"height":H} lays the game out for a window of
//   W x H pixels at once, as a real window's resize does; the answer carries the size in force.
// {"cmd":"window","event":"focus-lost"} and "focus-gained": what a window manager does when
//   the player switches to another window (or minimises this one) and back. The event reaches
//   the game at the next frame's input point, as the window's own would.

#include "app/commands/WindowCommands.h"

#include <map>

#include "app/WindowEvents.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace gyro::app {
namespace {

std::map<std::string, CommandFn>& events() {
    static std::map<std::string, CommandFn> e;
    return e;
}

std::string knownEvents() {
    std::string names;
    for (const auto& [name, fn] : events()) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    return names;
}

int requireSide(const Json& req, const char* key) {
    if (!req.contains(key) || !req[key].is_number_integer())
        throw CommandError(std::string("resize needs a whole number \"") + key + "\" of pixels");
    const long long v = req[key].get<long long>();
    if (v < kMinWindowSide || v > kMaxWindowSide)
        throw CommandError(std::string("\"") + key + "\" must be " + std::to_string(kMinWindowSide) + " to " +
                           std::to_string(kMaxWindowSide) + " pixels");
    return static_cast<int>(v);
}

const CommandRegistrar windowCmd{"window", [](Driver& d, const Json& req) -> Json {
                                     if (!req.contains("event") || !req["event"].is_string())
                                         throw CommandError("window needs an \"event\" string (known: " + knownEvents() + ")");
                                     const std::string event = req["event"].get<std::string>();
                                     auto it = events().find(event);
                                     if (it == events().end())
                                         throw CommandError("unknown window event: " + event + " (known: " + knownEvents() + ")");
                                     Json answer{{"event", event}};
                                     const Json fields = it->second(d, req);
                                     for (const auto& [k, v] : fields.items()) answer[k] = v;
                                     return answer;
                                 }};

const WindowEventRegistrar resizeEvent{"resize", [](Driver& d, const Json& req) -> Json {
                                           const int width = requireSide(req, "width");
                                           const int height = requireSide(req, "height");
                                           resizeWindow(d.world(), width, height);
                                           const auto& screen = d.world().service<platform::Screen>();
                                           return Json{{"width", screen.width()}, {"height", screen.height()}};
                                       }};

const WindowEventRegistrar focusLostEvent{
    "focus-lost", [](Driver& d, const Json&) -> Json {
        d.world().service<platform::Input>().scripted().queue(platform::InputEvent::focusLost());
        return Json::object();
    }};

const WindowEventRegistrar focusGainedEvent{
    "focus-gained", [](Driver& d, const Json&) -> Json {
        d.world().service<platform::Input>().scripted().queue(platform::InputEvent::focusGained());
        return Json::object();
    }};

}  // namespace

void registerWindowEvent(const std::string& name, CommandFn fn) { events()[name] = std::move(fn); }

}  // namespace gyro::app
