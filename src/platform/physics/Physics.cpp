#include "platform/physics/Physics.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

constexpr float kProxyMargin = 0.5f;
// Room made up front in the step's lists and in each body collider's contact list, so that the
// first contacts of a run (a gap, a gem) do not grow them in the middle of a run's frame.
constexpr std::size_t kContactRoom = 16;
constexpr std::size_t kCandidateRoom = 64;

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

struct CollectProxies : btBroadphaseAabbCallback {
    std::vector<Collider*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<Collider*>(proxy->m_clientObject));
        return true;
    }
};

std::size_t indexOf(const std::vector<Rigidbody*>& bodies, const Rigidbody* b) {
    auto it = std::find(bodies.begin(), bodies.end(), b);
    return it == bodies.end() ? bodies.size() : static_cast<std::size_t>(it - bodies.begin());
}

bool contains(const std::vector<Ref<Collider>>& list, const Collider* c) {
    return std::any_of(list.begin(), list.end(), [c](const Ref<Collider>& r) { return r.get() == c; });
}

}  // namespace

Physics::Physics(World& world)
    : Service(world),
      m_pairs(std::make_unique<btNullPairCache>()),
      m_broadphase(std::make_unique<btDbvtBroadphase>(m_pairs.get())) {
    // Only queries are asked of the tree; pairs between static proxies are never wanted.
    m_broadphase->m_deferedcollide = true;
    m_candidates.reserve(kCandidateRoom);
    m_bodyColliders.reserve(kContactRoom);
    m_events.reserve(kContactRoom);
    m_nowTouching.reserve(kContactRoom);
    m_parentMatrices.reserve(kCandidateRoom);
}

Physics::~Physics() {
    for (Collider* c : m_colliders) {
        if (c->m_proxy) m_broadphase->destroyProxy(static_cast<btBroadphaseProxy*>(c->m_proxy), nullptr);
        c->m_proxy = nullptr;
        c->m_registered = false;
    }
}

void Physics::add(Collider& c) {
    if (c.m_registered) return;
    c.m_registered = true;
    c.m_hasLast = false;
    c.m_touching.clear();
    const WorldShape shape = c.worldShape();
    c.m_fatMin = shape.aabbMin - glm::vec3(kProxyMargin);
    c.m_fatMax = shape.aabbMax + glm::vec3(kProxyMargin);
    c.m_proxy = m_broadphase->createProxy(bt(c.m_fatMin), bt(c.m_fatMax), 0, &c, 1, -1, nullptr);
    m_colliders.push_back(&c);
    m_shapes.push_back(shape);
    m_dirty = true;
}

void Physics::remove(Collider& c) {
    if (!c.m_registered) return;
    c.m_registered = false;
    c.m_touching.clear();
    c.m_hasLast = false;
    c.m_body.reset();
    if (c.m_proxy) m_broadphase->destroyProxy(static_cast<btBroadphaseProxy*>(c.m_proxy), nullptr);
    c.m_proxy = nullptr;
    auto it = std::find(m_colliders.begin(), m_colliders.end(), &c);
    if (it != m_colliders.end()) {
        m_shapes.erase(m_shapes.begin() + (it - m_colliders.begin()));
        m_colliders.erase(it);
    }
    // Its contacts end silently: the other side hears no exit from a collider that is gone.
    for (Collider* other : m_colliders)
        std::erase_if(other->m_touching, [&c](const Ref<Collider>& r) { return r.get() == &c || !r; });
    m_dirty = true;
}

void Physics::add(Rigidbody& body) {
    if (std::find(m_bodies.begin(), m_bodies.end(), &body) == m_bodies.end()) m_bodies.push_back(&body);
    m_dirty = true;
}

void Physics::remove(Rigidbody& body) {
    std::erase(m_bodies, &body);
    for (Collider* c : m_colliders)
        if (c->m_body.get() == &body) {
            c->m_body.reset();
            c->m_touching.clear();
            c->m_hasLast = false;
        }
    m_dirty = true;
}

// A collider moves with the nearest enabled body on its object or an ancestor.
void Physics::resolveBodies() {
    m_dirty = false;
    for (Collider* c : m_colliders) {
        Rigidbody* found = nullptr;
        // Walked in place: a gap passed or a gem taken re-resolves every step's bodies.
        for (Transform* t = &c->gameObject().transform(); t && !found; t = t->parent())
            for (const auto& component : t->gameObject().components()) {
                auto* b = component->destroyPending() ? nullptr : dynamic_cast<Rigidbody*>(component.get());
                if (b && indexOf(m_bodies, b) < m_bodies.size()) {
                    found = b;
                    break;
                }
            }
        if (c->m_body.get() != found) {
            c->m_touching.clear();
            c->m_hasLast = false;
        }
        if (found) c->m_touching.reserve(kContactRoom);
        c->m_body = found;
    }
}

// The tree holds each collider's box grown by a margin, and is touched only when the collider
// leaves it: turning obstacles move their boxes a little every step.
void Physics::refreshProxy(Collider& c, const WorldShape& shape) {
    if (glm::all(glm::greaterThanEqual(shape.aabbMin, c.m_fatMin)) && glm::all(glm::lessThanEqual(shape.aabbMax, c.m_fatMax)))
        return;
    c.m_fatMin = shape.aabbMin - glm::vec3(kProxyMargin);
    c.m_fatMax = shape.aabbMax + glm::vec3(kProxyMargin);
    m_broadphase->setAabb(static_cast<btBroadphaseProxy*>(c.m_proxy), bt(c.m_fatMin), bt(c.m_fatMax), nullptr);
}

// Colliders of one object group share their parents: each parent's matrix is made once a step.
glm::mat4 Physics::worldMatrix(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return t.localMatrix();
    for (auto it = m_parentMatrices.rbegin(); it != m_parentMatrices.rend(); ++it)
        if (it->first == parent) return it->second * t.localMatrix();
    const glm::mat4 pm = worldMatrix(*parent);
    m_parentMatrices.emplace_back(parent, pm);
    return pm * t.localMatrix();
}

void Physics::onFixedStep() {
    if (m_dirty) resolveBodies();
    if (m_bodies.empty()) return;
    m_parentMatrices.clear();
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        Collider* c = m_colliders[i];
        m_shapes[i] = c->worldShape(worldMatrix(c->gameObject().transform()));
        refreshProxy(*c, m_shapes[i]);
    }
    // Handlers may enable, disable or destroy colliders and bodies: walk copies and re-check.
    for (std::size_t b = 0; b < m_bodies.size(); ++b) {
        Rigidbody* body = m_bodies[b];
        if (!body->isActiveAndEnabled()) continue;
        m_bodyColliders.clear();
        for (Collider* c : m_colliders)
            if (c->m_body.get() == body) m_bodyColliders.emplace_back(c);
        for (const Ref<Collider>& ref : m_bodyColliders) {
            Collider* c = ref.get();
            if (c && c->m_registered && c->m_body.get() == body && c->participates()) processBodyCollider(*c, b);
        }
    }
}

void Physics::processBodyCollider(Collider& self, std::size_t bodyIndex) {
    const std::size_t selfIndex =
        static_cast<std::size_t>(std::find(m_colliders.begin(), m_colliders.end(), &self) - m_colliders.begin());
    const WorldShape now = m_shapes[selfIndex];
    const bool sweeps = now.kind == WorldShape::Kind::Sphere;
    const glm::vec3 from = sweeps && self.m_hasLast ? self.m_lastCenter : now.center;
    self.m_lastCenter = now.center;
    self.m_hasLast = true;

    glm::vec3 qmin = now.aabbMin, qmax = now.aabbMax;
    if (sweeps) {
        qmin = glm::min(qmin, from - glm::vec3(now.radius));
        qmax = glm::max(qmax, from + glm::vec3(now.radius));
    }
    m_candidates.clear();
    CollectProxies collect;
    collect.out = &m_candidates;
    m_broadphase->aabbTest(bt(qmin), bt(qmax), collect);

    m_events.clear();
    m_nowTouching.clear();
    const Ref<Collider> selfRef(&self);
    for (const Ref<Collider>& r : self.m_touching) {
        Collider* other = r.get();
        if (!other || !other->participates()) continue;
        const std::size_t oi =
            static_cast<std::size_t>(std::find(m_colliders.begin(), m_colliders.end(), other) - m_colliders.begin());
        const bool still = oi < m_colliders.size() && geometry::overlaps(now, m_shapes[oi]);
        m_events.push_back({0.0f, still ? Phase::Stay : Phase::Exit, false, selfRef, r});
        if (still) m_nowTouching.push_back(r);
    }
    const std::size_t firstNew = m_events.size();
    for (Collider* other : m_candidates) {
        if (other == &self || !other->participates() || contains(self.m_touching, other)) continue;
        if (!self.isTrigger() && !other->isTrigger()) continue;
        Rigidbody* otherBody = other->m_body.get();
        if (otherBody == self.m_body.get()) continue;
        // A pair of two bodies is handled once, by the body registered first.
        if (otherBody && indexOf(m_bodies, otherBody) < bodyIndex) continue;
        const std::size_t oi =
            static_cast<std::size_t>(std::find(m_colliders.begin(), m_colliders.end(), other) - m_colliders.begin());
        const WorldShape& shape = m_shapes[oi];
        std::optional<float> t;
        bool still;
        if (sweeps) {
            t = geometry::sweepSphere(from, now.center, now.radius, shape);
            still = t && geometry::overlaps(now, shape);
        } else {
            still = geometry::overlaps(now, shape);
            if (still) t = 0.0f;
        }
        if (!t) continue;
        m_events.push_back({*t, Phase::Enter, !still, selfRef, Ref<Collider>(other)});
        if (still) m_nowTouching.push_back(Ref<Collider>(other));
    }
    // A stable insertion sort: few contacts per step, and no buffer to allocate.
    for (std::size_t i = firstNew + 1; i < m_events.size(); ++i)
        for (std::size_t j = i; j > firstNew && m_events[j].t < m_events[j - 1].t; --j) std::swap(m_events[j], m_events[j - 1]);
    // Copied, not swapped: each list keeps its own room.
    self.m_touching.assign(m_nowTouching.begin(), m_nowTouching.end());

    for (const Event& e : m_events) {
        dispatch(e);
        if (e.exitAfter) dispatch({e.t, Phase::Exit, false, e.self, e.other});
    }
}

void Physics::dispatch(const Event& e) {
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    if (!self || !other || !self->participates() || !other->participates()) return;
    Ref<GameObject> selfObj(&self->gameObject());
    Ref<GameObject> selfBody(self->m_body ? &self->m_body->gameObject() : nullptr);
    Ref<GameObject> otherObj(&other->gameObject());
    Ref<GameObject> otherBody(other->m_body ? &other->m_body->gameObject() : nullptr);

    if (GameObject* o = selfObj.get()) deliver(*o, e.phase, e.other, e.self, e.other);
    if (selfBody && selfBody != selfObj)
        if (GameObject* o = selfBody.get()) deliver(*o, e.phase, e.other, e.self, e.other);
    if (GameObject* o = otherObj.get()) deliver(*o, e.phase, e.self, e.self, e.other);
    if (otherBody && otherBody != otherObj)
        if (GameObject* o = otherBody.get()) deliver(*o, e.phase, e.self, e.self, e.other);
}

// Calls the hook on each component of `target` with `arg`, for as long as both colliders of the
// contact still take part (a handler may disable or destroy either).
void Physics::deliver(GameObject& target, Phase phase, const Ref<Collider>& arg, const Ref<Collider>& a, const Ref<Collider>& b) {
    const Ref<GameObject> ref(&target);
    for (std::size_t i = 0;; ++i) {
        GameObject* o = ref.get();
        if (!o || i >= o->components().size()) return;
        Collider* ca = a.get();
        Collider* cb = b.get();
        if (!ca || !cb || !ca->participates() || !cb->participates()) return;
        Component* c = o->components()[i].get();
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        Collider& with = *arg.get();
        switch (phase) {
            case Phase::Enter: World::guarded("onTriggerEnter", c, [&] { c->onTriggerEnter(with); }); break;
            case Phase::Stay: World::guarded("onTriggerStay", c, [&] { c->onTriggerStay(with); }); break;
            case Phase::Exit: World::guarded("onTriggerExit", c, [&] { c->onTriggerExit(with); }); break;
        }
    }
}

}  // namespace platform
