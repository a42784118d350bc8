#pragma once
// Base of the trigger colliders. A collider takes part in contacts while it is enabled and its
// object is active (and neither is being destroyed). Its contacts are found by the world's
// Physics service, for colliders that belong to a Rigidbody (on the same object or an ancestor).

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/ContactGeometry.h"

namespace platform {

class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    // A copy takes the settings, never the contact state of the original.
    Collider(const Collider& other);

    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger) { m_isTrigger = trigger; }

    // The object's tag: the contract between the ball and what it touches.
    const std::string& tag() const;

    // The body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // Whether it takes part in contacts at this moment.
    bool participates() const;

    // The shape in world space, given the object's local-to-world matrix.
    virtual WorldShape worldShape(const glm::mat4& localToWorld) const = 0;
    WorldShape worldShape() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    bool m_isTrigger = false;
    // Contact state, owned by the Physics service.
    Ref<Rigidbody> m_body;
    std::vector<Ref<Collider>> m_touching;
    glm::vec3 m_lastCenter{0.0f};
    bool m_hasLast = false;
    bool m_registered = false;
    void* m_proxy = nullptr;
    glm::vec3 m_fatMin{0.0f};  // the box the broad phase holds for it
    glm::vec3 m_fatMax{0.0f};
};

}  // namespace platform
