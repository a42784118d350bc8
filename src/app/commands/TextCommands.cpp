// {"cmd":"texts"}: every text shown now, in tree order: "path", "text" and "key" (the text key
// the label follows, null for a label that shows no key: a number, a name). Labels of inactive
// objects, disabled labels and empty texts are left out.
// {"cmd":"language"} answers the language shown; {"cmd":"language","value":L} switches to L
// ("en" or "zh-CN") through the settings, as the settings popup's choice does (it is stored),
// and runs the frame that shows it.

#include "app/Driver.h"
#include "frame/LocalizedText.h"
#include "frame/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "services/GameSettings.h"
#include "services/SettingsService.h"

namespace gyro::app {
namespace {

const CommandRegistrar textsCmd{"texts", [](Driver& d, const Json&) -> Json {
                                    Json list = Json::array();
                                    d.world().forEachObject([&](platform::GameObject& o) {
                                        if (!o.activeInHierarchy()) return;
                                        const auto* text = o.getComponent<platform::Text>();
                                        if (!text || !text->enabled() || text->text().empty()) return;
                                        const auto* keyed = o.getComponent<LocalizedText>();
                                        Json key = keyed && !keyed->key().empty() ? Json(keyed->key()) : Json(nullptr);
                                        list.push_back(Json{{"path", Driver::pathOf(o)}, {"text", text->text()}, {"key", key}});
                                    });
                                    return Json{{"value", list}};
                                }};

const CommandRegistrar languageCmd{"language", [](Driver& d, const Json& req) -> Json {
                                       if (req.contains("value")) {
                                           if (!req["value"].is_string()) throw CommandError("value must be a language name");
                                           const std::string wanted = req["value"].get<std::string>();
                                           SettingsService::Instance().change([&](GameSettings& s) { s.language = wanted; });
                                           if (Texts::Instance().language() != wanted)
                                               throw CommandError("no texts for the language " + wanted);
                                           d.advanceFrames(1);
                                       }
                                       return Json{{"value", Texts::Instance().language()}};
                                   }};

}  // namespace
}  // namespace gyro::app
