// {"cmd":"autopilot","on":true|false}: the autopilot takes over the pointer, or hands it back.

#include "app/Driver.h"
#include "frame/DontDestroyOnSwitch.h"
#include "platform/core/World.h"
#include "run/Autopilot.h"

namespace gyro::app {
namespace {

const CommandRegistrar autopilotCmd{"autopilot", [](Driver& d, const Json& req) -> Json {
                                        // A missing value and a non-boolean such as 1 or "true"
                                        // are both refused before the world is touched.
                                        if (!req.contains("on") || !req["on"].is_boolean())
                                            throw CommandError("autopilot needs \"on\": true or false");
                                        const bool on = req["on"].get<bool>();
                                        platform::GameObject* obj = d.world().find("Autopilot");
                                        // The object is made on the first switch-on only if none
                                        // is found by name; switching off with none present
                                        // creates nothing and still answers false.
                                        if (!obj && on) {
                                            obj = d.world().createObject("Autopilot");
                                            obj->addComponent<DontDestroyOnSwitch>();
                                            obj->addComponent<Autopilot>();
                                        }
                                        // Switching off only deactivates the object; it is not
                                        // destroyed here and keeps its components.
                                        if (obj) obj->setActive(on);
                                        return Json{{"value", on}};
                                    }};

}  // namespace
}  // namespace gyro::app
