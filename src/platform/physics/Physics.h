#pragma once
// Trigger contacts of a world, found in every fixed step after the fixed updates.
//
// For each rigid body's colliders, contacts with every other collider (one of the two a trigger)
// are found along the whole path the body moved since the previous step: a sphere is swept from
// where it was to where it is, so nothing it passed is missed however fast it goes; other body
// shapes are tested where they stand. Colliders not on a body are taken where they stand.
// A step's contacts are reported in the order the body reached them: enter when a contact
// begins, stay at every later step while it lasts, exit when it ends; a shape passed through
// within one step gets enter then exit. Calls go to the components of both colliders' objects
// (and their bodies' objects). A collider that is disabled, inactive or being destroyed takes
// part in nothing; its contacts end without an exit call.
//
// Bullet's dynamic AABB tree is the broad phase; the narrow phase is ContactGeometry.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/physics/ContactGeometry.h"

class btDbvtBroadphase;
class btOverlappingPairCache;

namespace platform {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

class Physics : public Service {
public:
    explicit Physics(World& world);
    ~Physics() override;

    void onFixedStep() override;

    // Called by colliders and bodies as they are enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    std::size_t colliderCount() const { return m_colliders.size(); }

private:
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        float t;
        Phase phase;
        bool exitAfter;  // passed through within the step
        Ref<Collider> self;
        Ref<Collider> other;
    };

    void resolveBodies();
    glm::mat4 worldMatrix(const Transform& t);
    void refreshProxy(Collider& c, const WorldShape& shape);
    void processBodyCollider(Collider& self, std::size_t bodyIndex);
    void dispatch(const Event& e);
    void deliver(GameObject& target, Phase phase, const Ref<Collider>& arg, const Ref<Collider>& a, const Ref<Collider>& b);

    std::vector<Collider*> m_colliders;
    std::vector<WorldShape> m_shapes;  // parallel to m_colliders, refreshed every step
    std::vector<Rigidbody*> m_bodies;
    bool m_dirty = true;
    std::unique_ptr<btOverlappingPairCache> m_pairs;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    // Reused every step so that a steady step allocates nothing.
    std::vector<Collider*> m_candidates;
    std::vector<Ref<Collider>> m_bodyColliders;
    std::vector<Event> m_events;
    std::vector<Ref<Collider>> m_nowTouching;
    std::vector<std::pair<const Transform*, glm::mat4>> m_parentMatrices;
};

}  // namespace platform
