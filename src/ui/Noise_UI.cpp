/*
 * Runs a timed shader effect on a graphic as a routine that advances once a frame. awake() has to
 * run before Shake(), since it resolves the property ids and makes sure there is a material to
 * hand over.
 */
#include "ui/Noise_UI.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "services/Accessibility.h"

namespace gyro {

void Noise_UI::awake() {
    shakeStrength = platform::Material::propertyToID("_ShakeStrength");
    progressRate = platform::Material::propertyToID("_ProgressRate");
    if (!material_Noice) material_Noice = std::make_shared<platform::Material>(kShader);
}

void Noise_UI::Shake() {
    platform::Graphic* g = graphic.get();
    if (!g) {
        platform::log::warn("Noise_UI: no graphic to shake");
        return;
    }
    // Reduced motion: the graphic stays still.
    if (Accessibility::reducedMotion()) return;
    g->setMaterial(material_Noice);
    // A shake asked for during a shake starts over.
    if (m_routine) stopRoutine(m_routine);
    m_routine = startRoutine(shakeRoutine());
}

platform::Routine Noise_UI::shakeRoutine() {
    m_shaking = true;
    currentTime = 0.0f;
    // The time of the last key is the duration, 1 for the default curve. A curve without keys
    // gives 0, so the loop is skipped, nothing is divided by lifeTime, and the material is taken
    // off at once.
    lifeTime = curve.keys().empty() ? 0.0f : curve.keys().back().time;
    while (currentTime < lifeTime) {
        co_await platform::nextFrame();
        currentTime += platform::Time::deltaTime();
        // The graphic is looked up again after each wait, because it may have been destroyed
        // between two frames.
        platform::Graphic* g = graphic.get();
        if (!g) break;
        platform::Material& m = *g->material();
        m.setFloat(shakeStrength, curve.Evaluate(currentTime) * intensity);
        m.setFloat(progressRate, currentTime / lifeTime);
    }
    if (platform::Graphic* g = graphic.get()) g->setMaterial(nullptr);
    m_shaking = false;
    m_routine = 0;
}

void Noise_UI::onCloned(const platform::CloneMap& map) { graphic = map.remap(graphic); }

}  // namespace gyro
