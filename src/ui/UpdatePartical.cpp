/*
 * Rewrites the local transform of the particle systems below on each update, so changes made in
 * between are lost; parent transforms still apply.
 */
#include "ui/UpdatePartical.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace gyro {

void UpdatePartical::update() {
    for (platform::ParticleSystem* ps : gameObject().getComponentsInChildren<platform::ParticleSystem>()) {
        platform::Transform& t = ps->transform();
        t.setLocalPosition({0.0f, 0.0f, -200.0f});
        t.setLocalScale({5.0f, 5.0f, 5.0f});
    }
}

}  // namespace gyro
