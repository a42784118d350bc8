// Driver commands of the settings and the sound:
//   {"cmd":"settings"}                      -> {"value": the settings in force, as the document holds them}
//   {"cmd":"get","path":P,"prop":"volume"}  -> the volume of the object's sound source (0 to 1)

#include "app/Driver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonFields.h"
#include "services/SettingsService.h"

namespace gyro::app {
namespace {

const CommandRegistrar settingsCmd{"settings", [](Driver&, const Json&) -> Json {
                                       return Json{{"value", platform::json::toJson(SettingsService::Instance().current())}};
                                   }};

const PropertyRegistrar volumeProp{"volume", [](platform::GameObject& o, Json& out) {
                                       const auto* source = o.getComponent<platform::AudioSource>();
                                       if (!source) return false;
                                       out = source->volume();
                                       return true;
                                   }};

}  // namespace
}  // namespace gyro::app
