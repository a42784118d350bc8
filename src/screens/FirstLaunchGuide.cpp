/*
 * Shows one guidance step over the screen until it is done. start and complete both ask pending,
 * which compares this object's m_step with the step saved in the settings, so progress outlives
 * the scene.
 */
#include "screens/FirstLaunchGuide.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "services/SettingsService.h"
#include "ui/RectGuidanceController.h"

namespace gyro {

bool FirstLaunchGuide::s_enabled = true;

// Strictly less: with m_step 2, a saved 1 is pending and a saved 2 is done.
bool FirstLaunchGuide::pending() const { return s_enabled && SettingsService::Instance().current().guideStep < m_step; }

void FirstLaunchGuide::start() {
    platform::GameObject* overlay = m_overlay.get();
    if (!overlay) return;
    if (!pending()) {
        overlay->setActive(false);
        return;
    }
    overlay->setActive(true);
    if (auto* guide = overlay->getComponent<RectGuidanceController>()) guide->showGuide();
    platform::log::infof("First launch guidance: step {}", m_step);
}

void FirstLaunchGuide::complete() {
    // With s_enabled off this returns too, so no step is recorded.
    if (!pending()) return;
    // Steps only move forward: a later step done stays done.
    SettingsService::Instance().change([this](GameSettings& s) { s.guideStep = std::max(s.guideStep, m_step); });
    if (platform::GameObject* overlay = m_overlay.get()) overlay->setActive(false);
}

void FirstLaunchGuide::onCloned(const platform::CloneMap& map) { m_overlay = map.remap(m_overlay); }

}  // namespace gyro
