// {"cmd":"screenshot","file":F} and {"cmd":"renderstats"}.

#include "app/Driver.h"
#include "app/Graphics.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace gyro::app {
namespace {

const CommandRegistrar screenshotCmd{
    "screenshot", [](Driver& d, const Json& req) -> Json {
        // The tests run left to right and stop at the first that holds, so the string is read only
        // when the field exists and is one. An empty path is refused here too.
        if (!req.contains("file") || !req["file"].is_string() || req["file"].get<std::string>().empty())
            throw CommandError("screenshot needs a \"file\" path");
        const std::string file = req["file"].get<std::string>();
        // A failed write becomes an error answer, so a script that gets the path back knows that
        // takeScreenshot reported success.
        if (!takeScreenshot(d.world(), file)) throw CommandError("could not write the screenshot " + file);
        return Json{{"value", file}};
    }};

const CommandRegistrar statsCmd{"renderstats", [](Driver& d, const Json&) -> Json {
                                    platform::Renderer* r = pixelRenderer(d.world());
                                    if (!r) throw CommandError("no renderer");
                                    // Renders the world once more before reading the figures, so
                                    // they describe the scene as it stands at this command and not
                                    // some earlier frame.
                                    r->render(d.world());
                                    const auto& s = r->stats();
                                    return Json{{"value", Json{{"drawCalls", s.drawCalls},
                                                               {"meshes", s.meshes},
                                                               {"uiQuads", s.uiQuads},
                                                               {"drawMilliseconds", s.drawMilliseconds}}}};
                                }};

}  // namespace
}  // namespace gyro::app
