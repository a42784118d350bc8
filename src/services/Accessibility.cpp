#include "services/Accessibility.h"

#include "frame/EventsMgr.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"

namespace gyro {

void Accessibility::set(const AccessibilityOptions& options) {
    if (options == m_options) return;
    m_options = options;
    platform::ParticleSystem::setEmissionShare(options.reducedMotion ? kReducedParticles : 1.0f);
    platform::log::infof("Accessibility: reduced motion {}, outlined obstacles {}, high-contrast HUD {}, larger text {}",
                         options.reducedMotion, options.colourIndependentObstacles, options.highContrastHud, options.largerText);
    Engine::EventsMgr::Instance().TriggerEvent(kAccessibilityChanged);
}

}  // namespace gyro
