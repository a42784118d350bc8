/*
 * Turns the mask's own rectangle into four clip bounds at start and writes them to the materials
 * of the particle systems below it. The bounds are not recomputed afterwards, so a later move,
 * resize or newly added effect is not picked up.
 */
#include "ui/MyMask.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/input/Screen.h"

namespace gyro {

float MyMask::aspectFactor(float width, float height) {
    // A height of zero counts as 3:2, which avoids the division and gives factor 1. A 4:3 screen
    // has aspect 1.333, so its factor is 1.125.
    const float aspect = height > 0.0f ? width / height : 1.5f;
    return aspect < 1.5f ? 1.5f / aspect : 1.0f;
}

void MyMask::start() {
    platform::Mask::start();
    const platform::Screen& screen = gameObject().world().service<platform::Screen>();
    const float factor = aspectFactor(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    platform::GameObject* canvasObject = gameObject().world().find("Canvas");
    const platform::Canvas* canvas = canvasObject ? canvasObject->getComponent<platform::Canvas>() : nullptr;
    const platform::RectTransform* own = gameObject().getComponent<platform::RectTransform>();
    if (!canvas || !own) {
        platform::log::warn("MyMask: no \"Canvas\" or no rectangle of its own; effects under it are not clipped");
        return;
    }
    own->applyLayout();
    const glm::vec2 p = canvas->screenToCanvas(glm::vec2(transform().position()));
    const platform::Rect r = own->rect();
    // With r.x = -200, p.x = 50, width 400 and factor 1, minX is -1.5 and maxX is 2.5.
    const float minX = (r.x + p.x) / 100.0f / factor, minY = (r.y + p.y) / 100.0f / factor;
    const float maxX = (r.x + p.x + r.width) / 100.0f / factor, maxY = (r.y + p.y + r.height) / 100.0f / factor;
    for (platform::ParticleSystem* ps : gameObject().getComponentsInChildren<platform::ParticleSystem>()) {
        // An effect without a material gets one of its own here; effects that share a material
        // also share the bounds.
        if (!ps->sharedMaterial) ps->sharedMaterial = std::make_shared<platform::Material>("Particles/Clipped");
        ps->sharedMaterial->setFloat("_MinX", minX);
        ps->sharedMaterial->setFloat("_MinY", minY);
        ps->sharedMaterial->setFloat("_MaxX", maxX);
        ps->sharedMaterial->setFloat("_MaxY", maxY);
    }
}

}  // namespace gyro
