/*
 * Keeps a body registered with its world's Physics while enabled, except in template worlds.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace platform {

void Rigidbody::onEnable() {
    if (gameObject().world().isTemplateWorld()) return;
    gameObject().world().service<Physics>().add(*this);
}

void Rigidbody::onDisable() {
    // Tolerates a world that has no Physics.
    if (Physics* p = gameObject().world().findService<Physics>()) p->remove(*this);
}

}  // namespace platform
