// Driver commands of the player record and the preference store.
//   {"cmd":"record"}                      -> {"value": the live record's "UserData" object}
//   {"cmd":"pref","key":K}                -> {"value": the stored string, or null}
//   {"cmd":"pref","key":K,"value":V}      -> stores the string V (seeding a save before the game reads it)

#include "app/Driver.h"
#include "platform/json/JsonFields.h"
#include "platform/prefs/Prefs.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"

namespace gyro::app {
namespace {

const CommandRegistrar recordCmd{"record", [](Driver&, const Json&) -> Json {
                                     // The run state loads the stored record when it is first used, as on the phone.
                                     return Json{{"value", platform::json::toJson(*GameManager::Instance().m_UserInfo)}};
                                 }};

const CommandRegistrar prefCmd{"pref", [](Driver&, const Json& req) -> Json {
                                   if (!req.contains("key") || !req["key"].is_string())
                                       throw CommandError("pref needs a \"key\" string");
                                   const std::string key = req["key"].get<std::string>();
                                   if (req.contains("value")) {
                                       if (!req["value"].is_string()) throw CommandError("pref \"value\" must be a string");
                                       const std::string value = req["value"].get<std::string>();
                                       if (!platform::Prefs::SetString(key, value))
                                           throw CommandError("the preference file could not be written");
                                       return Json{{"value", value}};
                                   }
                                   const auto stored = platform::Prefs::FindString(key);
                                   return Json{{"value", stored ? Json(*stored) : Json(nullptr)}};
                               }};

}  // namespace
}  // namespace gyro::app
