// {"cmd":"icon","file":F}: a screenshot of the 3D view alone, the UI canvases hidden for the
// one frame it takes. scripts/icons.sh makes the desktop icons with it from a run.

#include "app/Driver.h"
#include "app/Graphics.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

#include <vector>

namespace gyro::app {
namespace {

const CommandRegistrar iconCmd{
    "icon", [](Driver& d, const Json& req) -> Json {
        if (!req.contains("file") || !req["file"].is_string() || req["file"].get<std::string>().empty())
            throw CommandError("icon needs a \"file\" path");
        const std::string file = req["file"].get<std::string>();
        std::vector<platform::GameObject*> hidden;
        d.world().forEachObject([&](platform::GameObject& o) {
            if (o.activeSelf() && o.getComponent<platform::Canvas>()) hidden.push_back(&o);
        });
        for (platform::GameObject* o : hidden) o->setActive(false);
        const bool ok = takeScreenshot(d.world(), file);
        for (platform::GameObject* o : hidden) o->setActive(true);
        if (!ok) throw CommandError("could not write the icon " + file);
        return Json{{"value", file}};
    }};

}  // namespace
}  // namespace gyro::app
