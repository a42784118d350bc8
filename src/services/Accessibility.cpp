/*
 * Keeps a copy of four settings switches in m_options, passes the particle share to the engine and
 * tells listeners when a switch has really changed. Init takes the first copy silently; from then
 * on the settings event runs onSettingsChanged, which hands the new values to set, the one place
 * that publishes.
 */
#include "services/Accessibility.h"

#include "frame/EventsMgr.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "services/GameSettings.h"
#include "services/SettingsService.h"

namespace gyro {

AccessibilityOptions AccessibilityOptions::of(const GameSettings& settings) {
    return {settings.reducedMotion, settings.colourIndependentObstacles, settings.highContrastHud, settings.largerText};
}

void Accessibility::Init() {
    Engine::EventsMgr& hub = Engine::EventsMgr::Instance();
    // The key is added here when nothing has registered it yet, so attaching does not depend on
    // which side starts first.
    if (!hub.HasKey(SettingsService::kChangedEvent)) hub.AddDelegate(SettingsService::kChangedEvent);
    hub.AttachEvent(SettingsService::kChangedEvent, Engine::CommonEvent(this, &Accessibility::onSettingsChanged));
    m_options = AccessibilityOptions::of(SettingsService::Instance().current());
    applyEngineWide(m_options);
}

void Accessibility::onSettingsChanged(const std::any& data) {
    // An instance deposed (by a test) stays attached; only the live one follows.
    if (&Instance() != this) return;
    // The pointer form of any_cast gives null instead of throwing when the event carries no
    // settings; the current ones are then read from the service.
    if (const auto* settings = std::any_cast<GameSettings>(&data))
        set(AccessibilityOptions::of(*settings));
    else
        set(AccessibilityOptions::of(SettingsService::Instance().current()));
}

void Accessibility::applyEngineWide(const AccessibilityOptions& options) {
    platform::ParticleSystem::setEmissionShare(options.reducedMotion ? kReducedParticles : 1.0f);
}

void Accessibility::set(const AccessibilityOptions& options) {
    // A settings change that leaves these four switches alone ends here. Otherwise m_options is
    // stored before the event goes out, so a listener calling options() already sees the new
    // values.
    if (options == m_options) return;
    m_options = options;
    applyEngineWide(options);
    platform::log::infof("Accessibility: reduced motion {}, outlined obstacles {}, high-contrast HUD {}, larger text {}",
                         options.reducedMotion, options.colourIndependentObstacles, options.highContrastHud, options.largerText);
    Engine::EventsMgr::Instance().TriggerEvent(kAccessibilityChanged);
}

}  // namespace gyro
