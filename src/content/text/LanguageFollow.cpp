// The shown language follows the settings: a change of the "language" setting (the settings
// popup, the driver) switches every text at once.
#include <any>

#include "frame/CommonEvent.h"
#include "frame/EventsMgr.h"
#include "frame/Texts.h"
#include "platform/resources/Resources.h"
#include "services/GameSettings.h"
#include "services/SettingsService.h"

namespace gyro::content {
namespace {

const platform::ContentRegistrar follow{[] {
    static const Engine::CommonEvent listener{[](const std::any& data) {
        const auto* settings = std::any_cast<GameSettings>(&data);
        if (settings && !settings->language.empty()) Texts::Instance().setLanguage(settings->language);
    }};
    Engine::EventsMgr::Instance().AttachEvent(SettingsService::kChangedEvent, listener);
}};

}  // namespace
}  // namespace gyro::content
