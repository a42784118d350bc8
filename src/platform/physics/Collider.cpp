/*
 * Ties a collider's enabled state to the world's Physics service and answers questions about it
 * from its object and its body.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// m_registered must start false here, since Physics::add returns early for a collider already
// marked.
Collider::Collider(const Collider& other) : Component(other), m_isTrigger(other.m_isTrigger) {}

const std::string& Collider::tag() const { return gameObject().tag(); }

Rigidbody* Collider::attachedRigidbody() const { return m_body.get(); }

WorldShape Collider::worldShape() const { return worldShape(gameObject().transform().localToWorldMatrix()); }

bool Collider::participates() const { return isActiveAndEnabled() && !destroyPending() && !gameObject().destroyPending(); }

void Collider::onEnable() {
    if (gameObject().world().isTemplateWorld()) return;
    gameObject().world().service<Physics>().add(*this);
}

void Collider::onDisable() {
    // Without the service there is nothing to leave; remove also ignores colliders that were never
    // added.
    if (Physics* p = gameObject().world().findService<Physics>()) p->remove(*this);
}

}  // namespace platform
