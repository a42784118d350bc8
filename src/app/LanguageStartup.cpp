// The language of the texts at start-up: the one the command line names, else the one stored
// in the settings, else (at the first start) the system locale's. The choice is stored, so the
// settings popup shows it and the next start keeps it.
#include "app/Startup.h"
#include "frame/Texts.h"
#include "platform/log/Log.h"
#include "services/GameSettings.h"
#include "services/SettingsService.h"

namespace gyro::app {
namespace {

const StartupRegistrar hook{"language", [](const AppOptions& o, platform::World&) {
                                SettingsService& settings = SettingsService::Instance();
                                std::string language = o.language.empty() ? settings.current().language : o.language;
                                if (language.empty()) {
                                    language = Texts::systemLanguage();
                                    platform::log::infof("Language '{}' chosen from the system locale", language);
                                }
                                if (settings.current().language != language)
                                    settings.change([&](GameSettings& s) { s.language = language; });
                                Texts::Instance().setLanguage(language);
                            }};

}  // namespace
}  // namespace gyro::app
